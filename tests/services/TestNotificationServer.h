#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;

namespace mk::test {

/// A freedesktop notification service of the tests' own on a given bus, on its own thread:
/// it records each Notify call and, as its player, can invoke an action or close a notification.
class TestNotificationServer {
public:
    struct Call {
        std::uint32_t id = 0;
        std::string app;
        std::string icon;
        std::string summary;
        std::string body;
        /// Key, label, key, label...
        std::vector<std::string> actions;
        std::int32_t timeout = 0;
    };
    /// What the player does as each notification arrives.
    enum class Player { Waits, Plays, Closes };

    TestNotificationServer(const std::string& busAddress, Player player);
    ~TestNotificationServer();
    TestNotificationServer(const TestNotificationServer&) = delete;
    TestNotificationServer& operator=(const TestNotificationServer&) = delete;

    /// True once the service owns its name on the bus.
    bool ready() const { return ready_; }
    std::vector<Call> calls() const;
    /// Emits ActionInvoked and then NotificationClosed (reason 2, dismissed), as a service does.
    void invokeAction(std::uint32_t id, const std::string& key);
    void closeNotification(std::uint32_t id);

    // reached from the bus thread
    std::uint32_t record(Call call);
    void answer(std::uint32_t id);

private:
    void serve(std::string address);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
    Player player_;
    bool ready_ = false;
    bool started_ = false;
    GDBusConnection* connection_ = nullptr;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::thread thread_;
};

} // namespace mk::test
