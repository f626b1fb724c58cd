#pragma once
#include <filesystem>

namespace mk {

/// A save folder of a run's own, removed with it, so a proving run or a replay never touches
/// a player's progress. path() is empty when none could be made.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace mk
