#pragma once
#include <string>
#include <string_view>

namespace mk {

/// Turns local paths into the path part of a file URI.
class FileUri {
public:
    /// `path` with every byte but letters, digits and "/-._~" written as %XX.
    static std::string encodePath(std::string_view path);
};

} // namespace mk
