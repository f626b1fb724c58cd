/*
 * Gives tests an HTTP server and a bare TCP listener, both on loopback ports the system picks, and
 * a small image to serve. A request to the HTTP server first meets a handler that counts it and
 * looks up its path's fault, then either leaves the answer to the mounted folder or makes it up.
 * Tests change faults and read hits from their own thread meanwhile, so a mutex guards both maps.
 * Each server runs its loop on a thread that its destructor joins.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace mk::test {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    server_->set_mount_point("/", folder_.path().string());
    server_->set_keep_alive_max_count(1); // one request a connection: stopping never waits on an idle one
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        Fault f = Fault::None;
        {
            // Held for the lookup only: the sleeps below would otherwise block other requests,
            // fault() and hits().
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            if (auto it = faults_.find(req.path); it != faults_.end()) f = it->second;
        }
        switch (f) {
        case Fault::None:
            return httplib::Server::HandlerResponse::Unhandled;
        case Fault::Late:
            // Read without the lock, so set lateSeconds before the request goes out.
            std::this_thread::sleep_for(std::chrono::duration<double>(lateSeconds));
            return httplib::Server::HandlerResponse::Unhandled;
        case Fault::Slow: {
            const int now = ++atOnce_;
            // Raises the maximum without a lock. A failed exchange reloads `most`: with now 3 and
            // most 1, if another thread stores 2 first, the retry compares against 2 and stores 3.
            for (int most = mostAtOnce_; now > most && !mostAtOnce_.compare_exchange_weak(most, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            --atOnce_;
            res.set_content("slow", "text/plain");
            break;
        }
        case Fault::Trickle:
            res.set_chunked_content_provider("application/octet-stream",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // The offset is the count of bytes already sent, so
                                                 // 300 single bytes at 0.2 s each take about 60 s.
                                                 if (offset >= 300) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                                 return sink.write("t", 1);
                                             });
            break;
        case Fault::Status500:
            res.status = 500;
            res.set_content("server trouble", "text/plain");
            break;
        case Fault::NotXml: {
            static const char noise[] = "\x01\x02<<<&&&>>> not a document \xff\xfe";
            // The length is explicit and leaves out the literal's closing zero.
            res.set_content(std::string(noise, sizeof noise - 1), "text/xml");
            break;
        }
        case Fault::CloseMidBody:
            res.set_content_provider(1000, "application/octet-stream",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The first call, at offset 0, sends 100 bytes; the next
                                         // arrives at offset 100 and its false ends the connection
                                         // 900 bytes short.
                                         if (offset > 0) return false; // hang up
                                         const std::string part(100, 'v');
                                         sink.write(part.data(), part.size());
                                         return true;
                                     });
            break;
        case Fault::PastCap: {
            // Copied into the provider, which runs after this handler has returned. Whole 64 KiB
            // chunks go out, so a total of 100000 sends 131072 bytes.
            const std::size_t total = pastCapBytes;
            res.set_chunked_content_provider("application/octet-stream",
                                             [total](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= total) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string chunk(64 * 1024, 'x');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
            break;
        }
        }
        return httplib::Server::HandlerResponse::Handled;
    });
    // Binding before the thread starts means port_ is set by the time url() can be called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Makes listen_after_bind() return; without it the join would wait forever.
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackServer::put(const std::string& path, const std::string& body) {
    // The leading slash must go, because joining an absolute path would replace the folder. The
    // path must not be empty.
    const std::filesystem::path file = folder_.path() / path.substr(path.front() == '/' ? 1 : 0);
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is written out before
    // put() returns.
    std::ofstream(file, std::ios::binary) << body;
}

void LoopbackServer::fault(const std::string& path, Fault f) {
    std::lock_guard lock(mutex_);
    faults_[path] = f;
}

int LoopbackServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // find() keeps a query from adding an entry for an unseen path.
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

RawServer::RawServer(Mode mode) : mode_(mode) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 8);
    // Port 0 left the choice to the system; getsockname() reads back the port it took.
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

RawServer::~RawServer() {
    stop_ = true;
    // Join before closing, since run() still uses the listener's descriptor.
    thread_.join();
    ::close(listener_);
}

std::string RawServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void RawServer::run() {
    std::vector<int> held;
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms timeout lets an idle loop notice stop_.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        if (mode_ == Mode::Garbage) {
            // Read the request first: closing with unread input can reset the connection and lose
            // the answer.
            char buf[512];
            (void)::recv(c, buf, sizeof buf, 0);
            const char noise[] = "\x16\x03 this is no answer at all \x00\xff\r\n\r\nstill none";
            (void)::send(c, noise, sizeof noise, MSG_NOSIGNAL);
            ::close(c);
        } else {
            // Kept open until the loop ends, so the client sees silence, not a hang-up.
            held.push_back(c); // accepted, and never a word
        }
    }
    for (const int c : held) ::close(c);
}

const std::string& tinyPng() {
    static const std::string png = [] {
        static const unsigned char bytes[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
            0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
            0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
            0xcf, 0xc0, 0x00, 0x44, 0x0c, 0x10, 0x0a, 0x00, 0x1f, 0xee, 0x03, 0xfd, 0x8b, 0x5f, 0x14,
            0xd4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        // Sized explicitly, as the bytes contain zeros.
        return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }();
    return png;
}

} // namespace mk::test
