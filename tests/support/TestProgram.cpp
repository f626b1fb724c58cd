/*
 * Gives each test a program on a data directory of its own. With a seed alone, TestProgram creates
 * a TempDir and removes it at the end; with a given directory it leaves that directory in place.
 */
#include "support/TestProgram.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace mk::test {

namespace {
std::filesystem::path testRoot() {
    if (const char* env = std::getenv("MK_TEST_TMP")) return env;
    return std::filesystem::temp_directory_path() / "marksman-tests";
}
std::atomic<int> counter{0};
} // namespace

TempDir::TempDir() {
    path_ = testRoot() / ("t" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestProgram::TestProgram(std::uint64_t seed)
    : temp_(std::make_unique<TempDir>()), dataDir_(temp_->path()), seed_(seed),
      program_(std::make_unique<Program>(ProgramOptions{dataDir_, seed})) {}

TestProgram::TestProgram(const std::filesystem::path& dataDir, std::uint64_t seed)
    : dataDir_(dataDir), seed_(seed), program_(std::make_unique<Program>(ProgramOptions{dataDir_, seed})) {}

void TestProgram::restart() {
    // The old run must be gone before the new one opens the directory; assigning directly would
    // build the new program while the old still lives.
    program_.reset();
    program_ = std::make_unique<Program>(ProgramOptions{dataDir_, seed_});
}

} // namespace mk::test
