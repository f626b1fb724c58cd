#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace mk {

class DataDirectory;

/// A video file opened for a player: a regular file, opened without following a link and
/// without waiting on a FIFO, so a player reads exactly what the checks saw. Owns its
/// descriptor; moves, never copies.
class MediaFile {
public:
    /// A file of the data folder, through its walls (downloaded videos).
    static MediaFile fromData(const DataDirectory& dir, std::string_view name);
    /// A file the game ships (the splash movie).
    static MediaFile fromPath(const std::filesystem::path& path);
    /// No file, and why: a player given it reports the reason as its error.
    static MediaFile refused(std::string name, std::string why);

    MediaFile() = default;
    MediaFile(MediaFile&& other) noexcept;
    MediaFile& operator=(MediaFile&& other) noexcept;
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;
    ~MediaFile();

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    /// Hands the descriptor over (the caller closes it); the file is closed here afterwards.
    int release();
    /// The file's name, for log lines.
    const std::string& name() const { return name_; }
    /// Why it did not open (empty when open).
    const std::string& error() const { return error_; }

private:
    MediaFile(int fd, std::string name, std::string error);
    int fd_ = -1;
    std::string name_;
    std::string error_;
};

} // namespace mk
