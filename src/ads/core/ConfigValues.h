#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

/// The value syntax of the configuration documents. Each parser gives nullopt and says
/// why in `why` when the text does not parse.
class ConfigValues {
public:
    /// Entries separated by '_', each a signed 32-bit decimal; "" is one empty entry, so malformed.
    static std::optional<std::vector<int>> intList(std::string_view text, std::string& why);
    /// A signed 32-bit decimal, nothing around it.
    static std::optional<int> integer(std::string_view text, std::string& why);
    /// A finite decimal number.
    static std::optional<float> number(std::string_view text, std::string& why);
    /// Why a "FileName" value from a document cannot name a file in the data folder
    /// (a path separator, "..", a NUL byte, more than 100 bytes), or null when it can.
    static const char* unsafeFileName(std::string_view name);
    static constexpr std::size_t kMaxFileName = 100;
};

} // namespace mk
