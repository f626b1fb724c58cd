#include "platform/storage/PendingFile.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/StorageFiles.h"

namespace mk {

PendingFile::PendingFile(int folder, int fd, std::string temp, std::string leaf, std::filesystem::path target)
    : folder_(folder), fd_(fd), temp_(std::move(temp)), leaf_(std::move(leaf)), target_(std::move(target)) {}

PendingFile::~PendingFile() {
    discard();
    if (folder_ >= 0) ::close(folder_);
}

void PendingFile::discard() {
    if (fd_ < 0 && !flushed_) return;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    flushed_ = false;
    ::unlinkat(folder_, temp_.c_str(), 0);
}

bool PendingFile::flush(std::string* why) {
    if (flushed_) return true;
    if (fd_ < 0) {
        if (why) *why = "already dropped";
        return false;
    }
    int err = ::fsync(fd_) != 0 ? errno : 0;
    if (::close(fd_) != 0 && err == 0) err = errno;
    fd_ = -1;
    if (err != 0) {
        ::unlinkat(folder_, temp_.c_str(), 0);
        if (why) *why = std::generic_category().message(err);
        return false;
    }
    flushed_ = true;
    return true;
}

bool PendingFile::commit(std::string* why) {
    if (!flush(why)) return false;
    flushed_ = false; // whatever happens next, the temporary is no longer ours to put in place
    if (::renameat(folder_, temp_.c_str(), folder_, leaf_.c_str()) != 0) {
        const int err = errno;
        ::unlinkat(folder_, temp_.c_str(), 0);
        if (why) *why = std::generic_category().message(err);
        return false;
    }
    // The new content is in place by now; only its survival across a power cut is in doubt.
    if (::fsync(folder_) != 0)
        Log::warn("DataDirectory: could not flush the folder of " + StorageFiles::quoted(target_));
    return true;
}

} // namespace mk
