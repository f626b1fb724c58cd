#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace mk {

/// The game's settings, looked up in this order: the command line (set by the front end),
/// the environment (MK_ + the key in capitals, '-' as '_': MK_CONFIG_HOST), the file
/// "settings.ini" in the data folder (key = value lines, # comments), built-in defaults.
/// Reset at every program start; the file is read on first use.
class Settings {
public:
    /// A value from the command line; wins over every other source.
    static void set(std::string_view key, std::string_view value);
    /// A front end's own default, used when no other source but the built-in one has the key.
    static void setDefault(std::string_view key, std::string_view value);
    /// The value of `key`, or nullopt when no source has it and it has no default.
    static std::optional<std::string> get(std::string_view key);
    static std::string getString(std::string_view key);
    /// The value as a number; a missing or malformed value (logged) gives `fallback`.
    static double getNumber(std::string_view key, double fallback);
    /// The environment variable that carries `key`.
    static std::string environmentName(std::string_view key);
    /// Every key the game knows, with its default ("" when there is none).
    struct Known {
        const char* key;
        const char* fallback;
        const char* meaning;
    };
    static const Known* known(std::size_t& count);
};

} // namespace mk
