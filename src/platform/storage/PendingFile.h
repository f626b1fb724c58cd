#pragma once
#include <filesystem>
#include <string>

namespace mk {

/// A file on its way into the data folder (made by DataDirectory::beginWrite): bytes go to a
/// temporary beside it through fd(), from whichever one thread writes them; commit() puts the
/// whole file in place at once. Dropped without a commit it leaves nothing, and its temporary
/// is named like every write's, so the launch after a crash or a kill sweeps it away.
class PendingFile {
public:
    /// Takes both descriptors. `folder` is the target's folder, opened without following links.
    PendingFile(int folder, int fd, std::string temp, std::string leaf, std::filesystem::path target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    /// Where to write; -1 once flushed, committed or discarded.
    int fd() const { return fd_; }
    /// The file it becomes.
    const std::filesystem::path& target() const { return target_; }
    /// Flushes the bytes to the disk and closes the temporary: the slow half of a commit, for
    /// the writing thread. On false (`why` says why) the temporary is gone.
    bool flush(std::string* why = nullptr);
    /// Flushes (unless done), then renames over the target. On false (`why` says why) the old
    /// file is untouched and the temporary is gone.
    bool commit(std::string* why = nullptr);
    /// Closes and removes the temporary; the old file is untouched.
    void discard();

private:
    int folder_;
    int fd_;
    bool flushed_ = false;
    std::string temp_, leaf_;
    std::filesystem::path target_;
};

} // namespace mk
