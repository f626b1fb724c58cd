/*
 * Makes a uniquely named directory under the system's temporary folder on construction and removes
 * it with its contents on destruction.
 */
#include "ScratchFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace mk {

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "marksman-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

} // namespace mk
