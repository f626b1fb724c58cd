#pragma once
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "platform/services/WebViewBackend.h"

namespace mk {

/// The web view in its own program, `marksman-webview` (WebKitGTK), started at the first
/// call and spoken to over a pipe: one JSON line a call out, one a message in. A thread
/// reads its lines (each bounded) and hands them to the main thread at poll(). Where it
/// cannot start or dies, that is logged once and usable() turns false.
class HelperWebView : public WebViewBackend {
public:
    /// Seconds the helper may take to say it is ready.
    static constexpr double kStartTimeout = 10;
    /// How long after its pipe closes the helper may take to end, so its exit status says why.
    static constexpr double kReapWait = 2;

    explicit HelperWebView(std::filesystem::path program);
    ~HelperWebView() override;
    HelperWebView(const HelperWebView&) = delete;
    HelperWebView& operator=(const HelperWebView&) = delete;

    void call(std::string_view method, const std::vector<std::string>& args) override;
    void poll(std::vector<WebViewIncoming>& out) override;
    bool usable() const override { return !failed_; }

    /// The helper next to the running program, where the build and an install put it.
    static std::filesystem::path besideProgram();

private:
    bool start();
    void fail(const std::string& why);
    void readLoop(int fd);
    void take(const std::string& line);
    void stop();

    std::filesystem::path program_;
    pid_t pid_ = -1;
    int toHelper_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<WebViewIncoming> inbox_; // guarded by mutex_
    std::atomic<bool> ready_{false};
    std::atomic<bool> ended_{false};
    std::atomic<bool> stopping_{false};
    std::vector<std::string> waiting_; // calls made before it said it is ready
    double startedAt_ = 0;
    double endSeenAt_ = -1;
    bool started_ = false;
    bool failed_ = false;
};

} // namespace mk
