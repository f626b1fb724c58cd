/*
 * Opens video files and carries the descriptor, or the reason there is none, to whoever plays
 * them. An fd_ of -1 means nothing is owned; moving and releasing both leave that value behind, so
 * a descriptor is closed once.
 */
#include "platform/media/MediaFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "platform/storage/DataDirectory.h"
#include "platform/storage/RegularFile.h"

namespace mk {

MediaFile::MediaFile(int fd, std::string name, std::string error)
    : fd_(fd), name_(std::move(name)), error_(std::move(error)) {}

MediaFile::MediaFile(MediaFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)), error_(std::move(other.error_)) {}

MediaFile& MediaFile::operator=(MediaFile&& other) noexcept {
    // Without this test, self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
        error_ = std::move(other.error_);
    }
    return *this;
}

MediaFile::~MediaFile() {
    if (fd_ >= 0) ::close(fd_);
}

// After this call the destructor has nothing to close, while the name stays readable.
int MediaFile::release() {
    return std::exchange(fd_, -1);
}

MediaFile MediaFile::fromData(const DataDirectory& dir, std::string_view name) {
    const int fd = dir.openForReading(name);
    return MediaFile(fd, std::string(name), fd < 0 ? "no such file in the data folder" : "");
}

// Keeps a refusal in the same type as an opened file, so callers need no separate error path.
MediaFile MediaFile::refused(std::string name, std::string why) {
    return MediaFile(-1, std::move(name), std::move(why));
}

MediaFile MediaFile::fromPath(const std::filesystem::path& path) {
    // The game's own movies, in the asset folder a developer may link, as every asset is read.
    std::string why;
    const int fd = RegularFile::open(AT_FDCWD, path.c_str(), O_RDONLY, RegularFile::Links::Follow, why);
    return MediaFile(fd, path.filename().string(), fd < 0 ? why : "");
}

} // namespace mk
