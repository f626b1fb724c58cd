#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Program.h"

namespace mk::test {

/// A fresh, unique data directory under the build's test folder; removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A program on its own temporary data directory, so every test starts as a fresh run.
class TestProgram {
public:
    explicit TestProgram(std::uint64_t seed = 1);
    /// A program on an existing directory (a restart of the same install).
    explicit TestProgram(const std::filesystem::path& dataDir, std::uint64_t seed = 1);
    Program& operator*() { return *program_; }
    Program* operator->() { return program_.get(); }
    World& world() { return program_->world(); }
    /// Ends this run and starts a new one on the same data directory.
    void restart();
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path dataDir_;
    std::uint64_t seed_;
    std::unique_ptr<Program> program_;
};

} // namespace mk::test
