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
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlinkat(folder_, temp_.c_str(), 0);
}

bool PendingFile::commit(std::string* why) {
    if (fd_ < 0) {
        if (why) *why = "already put in place or dropped";
        return false;
    }
    int err = ::fsync(fd_) != 0 ? errno : 0;
    if (::close(fd_) != 0 && err == 0) err = errno;
    fd_ = -1;
    if (err == 0 && ::renameat(folder_, temp_.c_str(), folder_, leaf_.c_str()) != 0) err = errno;
    if (err != 0) {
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
