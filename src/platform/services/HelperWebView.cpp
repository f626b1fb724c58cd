/*
 * Runs the web view helper as a child process and exchanges JSON lines with it over two pipes. The
 * first call() starts the helper; lines wait in waiting_ until it reports ready, and later ones
 * are written directly. A reader thread splits the helper's output into lines and parses them into
 * inbox_, which poll() empties for the caller. The threads share only inbox_, under mutex_, and
 * the atomic flags. A failure is final: fail() sets failed_ and stops the helper, and there is no
 * second start.
 */
#include "platform/services/HelperWebView.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/services/WebViewRules.h"

extern char** environ;

namespace mk {
namespace {

// A steady clock, so setting the system time cannot shorten or stretch the timeouts.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A pipe may take only part of the text, so this goes on from where the last write ended. It
// blocks while the pipe is full and returns false once the other end is closed.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

HelperWebView::HelperWebView(std::filesystem::path program) : program_(std::move(program)) {}

HelperWebView::~HelperWebView() {
    stop();
}

std::filesystem::path HelperWebView::besideProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("marksman-webview") : self.parent_path() / "marksman-webview";
}

bool HelperWebView::start() {
    // One attempt per object: later calls get the result of the first, and false after any
    // failure.
    if (started_) return !failed_;
    started_ = true;
    // -1 marks an end not yet opened, so the cleanup closes only what exists if the second pipe
    // fails.
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // Close-on-exec keeps the helper from inheriting the game's ends. With a copy of its own
    // input's write end it would never see the end of input that stop() relies on.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        for (int fd : {in[0], in[1], out[0], out[1]})
            if (fd >= 0) ::close(fd);
        fail("no pipe to it");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string path = program_.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // An argument vector, never a shell.
    const int rc = ::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
    // The helper has its own copies by now. While the game kept out[1] open, the reader would
    // never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        // No child exists, so stop() must find nothing to wait for.
        pid_ = -1;
        fail(std::string("cannot run ") + path + " (" + std::strerror(rc) + ")");
        return false;
    }
    // A helper that dies must not take the game with it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    toHelper_ = in[1];
    startedAt_ = now();
    // The reader gets the descriptor by value and closes it itself when its loop ends.
    reader_ = std::thread([this, fd = out[0]] { readLoop(fd); });
    return true;
}

// Lines may arrive in pieces or several at once, so the text gathers in `line` across reads until
// a newline. An unfinished line at the end of the output is dropped.
void HelperWebView::readLoop(int fd) {
    std::string line;
    bool tooLong = false;
    char buffer[4096];
    while (!stopping_) {
        // Woken now and then, so a page process that kept our pipe open cannot hold the game.
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        if (ready < 0) break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                // Past the limit the rest is skipped but still read up to the newline, so the next
                // line starts clean.
                if (line.size() < WebViewRules::kMaxLine)
                    line.push_back(buffer[i]);
                else
                    tooLong = true;
                continue;
            }
            if (tooLong) {
                const std::lock_guard lock(mutex_);
                inbox_.push_back({WebViewIncoming::Kind::Note, "", "dropped a line over the length limit"});
            } else {
                take(line);
            }
            line.clear();
            tooLong = false;
        }
    }
    ::close(fd);
    ended_ = true;
}

// The reader thread: parse here, check on the main thread.
void HelperWebView::take(const std::string& line) {
    // Parsing without exceptions: bad text gives a value that is no object and ends up as a note.
    // An exception leaving this thread would end the whole program.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    WebViewIncoming in;
    if (!j.is_object()) {
        in = {WebViewIncoming::Kind::Note, "", "a line that is no JSON object"};
    } else if (j.contains("ready")) {
        // The key alone counts, whatever its value. It makes no inbox entry; call() and poll()
        // look at the flag.
        ready_ = true;
        return;
    } else if (j.contains("message") && j["message"].is_string()) {
        in.kind = WebViewIncoming::Kind::Message;
        in.name = j["message"];
        if (j.contains("argument") && j["argument"].is_string()) in.argument = j["argument"];
    } else if (j.contains("browse") && j["browse"].is_string()) {
        in = {WebViewIncoming::Kind::Browse, "", j["browse"]};
    } else if (j.contains("log") && j["log"].is_string()) {
        in = {WebViewIncoming::Kind::Note, "", j["log"]};
    } else {
        in = {WebViewIncoming::Kind::Note, "", "a line of no known kind"};
    }
    const std::lock_guard lock(mutex_);
    if (inbox_.size() < 256) inbox_.push_back(std::move(in)); // a flooding page loses the rest
}

void HelperWebView::call(std::string_view method, const std::vector<std::string>& args) {
    if (failed_ || !start()) return;
    const nlohmann::json line = {{"call", method}, {"args", args}};
    // Everything outside ASCII is escaped and invalid UTF-8 replaced instead of throwing. Newlines
    // inside arguments are escaped too, so a call stays on one line.
    std::string text = line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + "\n";
    if (!ready_) {
        waiting_.push_back(std::move(text));
        return;
    }
    if (!writeAll(toHelper_, text)) fail("it stopped listening");
}

void HelperWebView::poll(std::vector<WebViewIncoming>& out) {
    if (!started_ || failed_) return;
    if (ready_ && !waiting_.empty()) {
        for (const std::string& text : waiting_)
            if (!writeAll(toHelper_, text)) break;
        waiting_.clear();
    }
    {
        const std::lock_guard lock(mutex_);
        for (WebViewIncoming& m : inbox_) out.push_back(std::move(m));
        inbox_.clear();
    }
    if (ended_) {
        int status = 0;
        std::string why = "it ended";
        // Set at the first poll that sees the end. With kReapWait at 2, an end seen at second 5 is
        // waited on until second 7, one quick check per poll, so no frame blocks.
        if (endSeenAt_ < 0) endSeenAt_ = now();
        const bool reaped = pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_;
        // its pipe closes a moment before it has ended: wait a little for the status
        if (!reaped && pid_ > 0 && now() - endSeenAt_ < kReapWait) return;
        if (reaped) {
            // Once reaped, the number may belong to another process; stop() must neither wait for
            // it nor kill it.
            pid_ = -1;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
                why = "no display to show pages on";
            else if (WIFEXITED(status))
                why = "it ended with status " + std::to_string(WEXITSTATUS(status));
        }
        // A helper that exits with status 1 before it was ready gives "it did not start: it ended
        // with status 1".
        fail(ready_ ? why : "it did not start: " + why);
    } else if (!ready_ && now() - startedAt_ > kStartTimeout) {
        fail("it did not say it is ready within " + std::to_string(static_cast<int>(kStartTimeout)) + " s");
    }
}

// Not for the reader thread: stop() joins that thread, which cannot join itself.
void HelperWebView::fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    Log::warn("Web view: " + why + "; the game goes on without web pages");
    stop();
}

// May run twice, from fail() and again from the destructor; each step checks whether there is
// still something to do.
void HelperWebView::stop() {
    if (toHelper_ >= 0) {
        ::close(toHelper_); // its end of input: it quits
        toHelper_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        bool gone = false;
        // Up to 100 waits of 20 ms, so about 2 seconds to quit by itself before it is killed. The
        // caller is blocked meanwhile.
        for (int i = 0; i < 100 && !gone; ++i) {
            gone = ::waitpid(pid_, &status, WNOHANG) == pid_;
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!gone) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    // Set only after the helper is gone, so the reader keeps emptying the pipe and a helper still
    // writing cannot get stuck on a full one. The reader notices within its 100 ms poll.
    stopping_ = true;
    if (reader_.joinable()) reader_.join();
}

} // namespace mk
