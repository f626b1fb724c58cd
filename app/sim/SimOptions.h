#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CommonOptions.h"

namespace mk {

/// What marksman-sim was asked to do.
struct SimOptions : CommonOptions {
    /// Levels to play in order; empty: from the menu's Play on, as a player would.
    std::vector<int> levels;
    /// Game seconds per level (or, alone, on the menu).
    std::optional<float> seconds;
    unsigned seed = 1;

    /// Nothing but --seconds: boot, stay on the menu, touch nothing.
    bool menuOnly() const { return levels.empty() && !autoplay && seconds.has_value(); }
    static const char* usage();
    /// Reads argv; a bad argument fills `error` and gives nothing.
    static std::optional<SimOptions> parse(int argc, char** argv, std::string& error);
    /// "7", "1-10", "1,5,7", "1-3,9" or "all" into level numbers (1..60); false when malformed.
    static bool parseLevels(std::string_view text, std::vector<int>& out);
};

} // namespace mk
