#pragma once
#include <filesystem>
#include <ostream>
#include <string>

namespace mk {

/// Checks configuration documents with the game's own reader, but reports every problem
/// with its line and element (the game stops at the first), and warns about values a
/// player would suffer from. Runs its own short program per file; call with none running.
class ConfigLint {
public:
    struct Result {
        int errors = 0;
        int warnings = 0;
    };
    /// Lints one file (a common "GameData" or a category "games" document).
    static Result lintFile(const std::filesystem::path& file, std::ostream& out);
    /// Lints a document's text, reported under `name`; one line a problem, escaped for a terminal.
    static Result lintText(const std::string& name, const std::string& text, std::ostream& out);
    /// Interstitials closer than this many seconds are a warning.
    static constexpr int kLeastSpacing = 30;
};

} // namespace mk
