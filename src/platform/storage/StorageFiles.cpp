/*
 * Stateless helpers for naming, checking and flushing files; the checks and flushes report failure
 * by return value and log nothing.
 */
#include "platform/storage/StorageFiles.h"

#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace mk {

namespace {
// fsync needs a descriptor, so the path is opened just for it; a failed open counts as a failed
// flush.
bool syncPath(const char* path, int flags) {
    const int fd = ::open(path, flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
} // namespace

std::string StorageFiles::quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

std::filesystem::path StorageFiles::withSuffix(std::filesystem::path p, std::string_view suffix) {
    p += suffix;
    return p;
}

bool StorageFiles::present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

bool StorageFiles::syncFolder(const std::filesystem::path& dir) {
    // An empty path, as parent_path gives for a bare file name, means the working folder.
    return syncPath(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
}

bool StorageFiles::syncFile(const std::filesystem::path& file) {
    return syncPath(file.c_str(), O_RDONLY);
}

std::string StorageFiles::errnoText(int err) {
    return std::generic_category().message(err);
}

} // namespace mk
