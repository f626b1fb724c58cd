#pragma once
#include <filesystem>
#include <string>

namespace mk::test {

/// The rows of a preference file's table on disk, read behind its store's back; `where` narrows
/// them (an SQL condition, e.g. "key = 'coins'"). -1 when the file cannot be read.
int rowsOnDisk(const std::filesystem::path& file, const std::string& where = "");

} // namespace mk::test
