#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/net/WebRequest.h"

namespace mk {

class Program;
struct CurlApi;

/// Web requests for text, bytes and images: libcurl's multi interface on one worker
/// thread; results are handed to the main thread at the start of the next frame, so no
/// request ever blocks a frame. Images are decoded on the worker too; only the texture is
/// made on the main thread. HTTPS verifies the certificate and the host name, and a
/// request that began on HTTPS follows no redirect to plain HTTP. Every transfer has a
/// connect timeout, a stall timeout, a total deadline and a size cap by kind, images a
/// pixel cap read from their header before decoding; at most a few run at once, the rest
/// wait their turn in order (settings "net-connect-timeout", "net-stall-timeout",
/// "net-deadline-document", "net-deadline-image", "net-deadline-video", "cap-document",
/// "cap-image", "cap-video", "cap-image-pixels", "net-max-transfers"; "net-ca-file" trusts
/// a private authority instead of the system's).
class WebClient : public EngineSystem {
public:
    explicit WebClient(Program& program);
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    /// The client of the running program (made on first use).
    static WebClient& current();

    struct Limits {
        long connectTimeoutMs = 10000;
        long stallSeconds = 15;
        /// Whole seconds a transfer may take from start to end, however steadily it trickles.
        double documentDeadline = 20;
        double imageDeadline = 30;
        double videoDeadline = 300;
        std::size_t documentCap = 1 << 20;
        std::size_t imageCap = 4 << 20;
        std::size_t videoCap = 64 << 20;
        std::uint64_t imagePixelCap = 4096 * 4096;
        std::size_t maxTransfers = 4;
        /// Certificates to trust instead of the system's (a private host's own authority).
        std::string caFile;
        std::size_t capOf(WebRequest::Kind kind) const;
        double deadlineOf(WebRequest::Kind kind) const;
    };
    const Limits& limits() const { return limits_; }

    /// Fetches `url` into memory (images are decoded into a texture). Only http and https
    /// unless `allowLocalFiles`, which also lets file:// through (the game's own documents).
    std::shared_ptr<WebRequest> get(std::string url, WebRequest::Kind kind, bool allowLocalFiles = false);
    /// Fetches `url` into the data folder's file `name` (DataDirectory's rules). The bytes go
    /// to the folder's own kind of temporary beside it, put in place only when the transfer
    /// succeeded in full; a failed, partial or killed transfer leaves nothing under `name`,
    /// and a killed one's temporary is swept by the next launch.
    std::shared_ptr<WebRequest> download(std::string url, WebRequest::Kind kind, const std::string& name);

    /// Transfers started and not yet handed over.
    std::size_t pending() const { return waiting_.size(); }

    /// What came back for a request, as a session's recording keeps it: the request by its
    /// number (counted from 1 in the order asked), its status, error and body (a download's
    /// file as it arrived).
    struct Answer {
        std::uint64_t request = 0;
        long responseCode = 0;
        std::string error;
        std::vector<std::uint8_t> bytes;
    };
    /// A download bigger than this is kept in a recording as a failure, not its bytes.
    static constexpr std::size_t kRecordedDownloadCap = 8 << 20;
    /// Hears every answer as it is handed over (a recording); null for none.
    void setRecorder(std::function<void(const Answer&)> recorder) { recorder_ = std::move(recorder); }
    /// From now on nothing goes out: requests wait for answer() (a replay).
    void playBack() { playback_ = true; }
    /// A recorded answer, handed over at the start of the next frame as a transfer's would be.
    void answer(Answer answer);

    int order() const override { return -100; }
    void beginFrame() override;

    struct Job;

private:
    std::shared_ptr<WebRequest> start(std::unique_ptr<Job> job, WebRequest::Kind kind);
    void deliver(Job& job);
    void run();
    void transfer(const CurlApi& curl, void* multi);
    void wakeWorker();
    static std::string offline(const std::string& why);

    Answer answerOf(Job& job) const;
    Limits limits_;
    std::unordered_map<std::uint64_t, std::weak_ptr<WebRequest>> waiting_;
    std::function<void(const Answer&)> recorder_;
    bool playback_ = false;
    std::vector<std::unique_ptr<Job>> parked_; // a replay's requests, until their answers come
    std::uint64_t nextId_ = 1;
    std::string library_; // the setting "curl-library", read once on the main thread
    bool toldUnavailable_ = false;
    // shared with the worker
    std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<std::unique_ptr<Job>> finished_;
    std::atomic<bool> stop_{false};
    std::string unavailable_; // why no request can go out (libcurl did not load); empty while it can
    // set by the worker once libcurl is loaded, the library before the handle
    std::atomic<const CurlApi*> curl_{nullptr};
    std::atomic<void*> multi_{nullptr};
    std::thread worker_;
};

} // namespace mk
