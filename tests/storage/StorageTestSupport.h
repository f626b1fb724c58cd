/*
 * Gives storage tests their footing on disk and in processes: a private folder per test,
 * whole-file reads and writes, and a forked child for code that may crash. A test builds a
 * TempDir, passes paths made from it to readFile and writeFile, and can compare files() with the
 * listing it expects. runInChild carries the child's verdict back through a pipe as plain text, so
 * the parent test only has to check for an empty string.
 */
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace mk::test {

/// A fresh folder for one test under MK_TEST_TMP (or the system temp folder), removed afterwards.
class TempDir {
public:
    TempDir() {
        namespace fs = std::filesystem;
        // An empty variable counts as unset; otherwise the folder would land relative to the
        // working directory.
        const char* base = std::getenv("MK_TEST_TMP");
        const fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
        static std::atomic<int> counter{0};
        std::string name = "storage";
        // The info is null outside a running test, and then the name "storage" stays.
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would turn one folder into nested
        // ones.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps parallel test binaries apart, the counter keeps several folders
        // within one test apart.
        path_ = root / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // With an error code a failed removal is ignored; the throwing form would end the process
        // from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    /// Every file below the folder, relative to it, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path_))
            if (!e.is_directory()) out.push_back(std::filesystem::relative(e.path(), path_).string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path path_;
};

/// The whole file, or "" when it is missing.
inline std::string readFile(const std::filesystem::path& p) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(p, ec);
    if (ec) return {};
    std::string out(size, '\0');
    std::ifstream in(p, std::ios::binary);
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    // Keeps only what was really read, so a file that cannot be opened also gives "".
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

/// Runs `body` in a forked child, for faults that must not leak into the test process.
/// Returns the child's report: empty when it passed.
inline std::string runInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        const std::string report = body();
        // A pipe may take only part of a long report per write, so the rest is sent from where the
        // last write ended.
        std::size_t done = 0;
        while (done < report.size()) {
            const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buf[4096];
    // Reading comes before waiting: a child whose report fills the pipe blocks until someone
    // reads, and would never exit. The read ends only when no write end is open, hence the parent
    // closes its own first.
    ssize_t n = 0;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal may have written nothing; the added text keeps the report from
    // looking like a pass.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " [child did not exit cleanly]";
    return report;
}

} // namespace mk::test
