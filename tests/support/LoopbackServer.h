#pragma once
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/TestProgram.h"

namespace httplib {
class Server;
}

namespace mk::test {

/// A real HTTP server on 127.0.0.1 (a free port), serving the files of its own folder the
/// way a static host would, with faults that can be put on single paths. Counts requests.
class LoopbackServer {
public:
    enum class Fault {
        None,
        Status500,    // answers 500
        NotXml,       // answers 200 with a body of noise
        CloseMidBody, // promises 1000 bytes, sends 100, hangs up
        PastCap,      // sends a body of `pastCapBytes` without a length
        Trickle,      // a byte every 0.2 s, for up to a minute: never slow enough to stall
        Late,         // serves the file after `lateSeconds`
        Slow,         // answers "slow" after 0.3 s, counting the answers held at once
    };
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// "http://127.0.0.1:PORT"
    std::string url() const;
    /// Writes `body` as the file at `path` ("/ads2018/allcomman.xml").
    void put(const std::string& path, const std::string& body);
    void fault(const std::string& path, Fault f);
    /// Requests seen for `path`.
    int hits(const std::string& path) const;
    std::size_t pastCapBytes = 8u << 20;
    double lateSeconds = 5;
    /// The most Slow answers held at the same moment.
    int mostAtOnce() const { return mostAtOnce_; }

private:
    TempDir folder_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, int> hits_;
    std::atomic<int> atOnce_{0};
    std::atomic<int> mostAtOnce_{0};
};

/// A TCP listener on 127.0.0.1 that is no HTTP server: it accepts and then either never
/// says a word or answers noise and hangs up.
class RawServer {
public:
    enum class Mode { Silent, Garbage };
    explicit RawServer(Mode mode);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;
    std::string url() const;

private:
    void run();
    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

/// A tiny valid PNG (2 x 2 pixels).
const std::string& tinyPng();

} // namespace mk::test
