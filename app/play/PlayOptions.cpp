#include "PlayOptions.h"

#include <charconv>
#include <string_view>

namespace mk {
namespace {

bool toInt(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

std::optional<PlayOptions> PlayOptions::parse(int argc, char** argv, std::string& error) {
    PlayOptions o;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view arg = argv[i];
        if (arg == "--autoplay") { // the one switch without a value
            o.autoplay = true;
            --i;
            continue;
        }
        const bool hasValue = i + 1 < argc;
        const std::string_view value = hasValue ? argv[i + 1] : "";
        if (arg == "--screenshot" && hasValue) {
            o.screenshot = std::filesystem::path(value);
        } else if (arg == "--frames" && hasValue) {
            if (!toInt(value, o.frames) || o.frames < 1) {
                error = "--frames wants a whole number of 1 or more";
                return std::nullopt;
            }
        } else if (arg == "--size" && hasValue) {
            const auto x = value.find('x');
            if (x == std::string_view::npos || !toInt(value.substr(0, x), o.width) ||
                !toInt(value.substr(x + 1), o.height) || o.width < 16 || o.height < 16) {
                error = "--size wants WIDTHxHEIGHT, e.g. 1280x720";
                return std::nullopt;
            }
        } else if (arg == "--scene" && hasValue) {
            if (value == "demo")
                o.scenes = Scenes::Demo;
            else if (value == "game")
                o.scenes = Scenes::Content;
            else {
                error = "--scene is demo or game";
                return std::nullopt;
            }
        } else if (arg == "--level" && hasValue) {
            if (!toInt(value, o.level) || o.level < 1 || o.level > 60) {
                error = "--level wants a level number from 1 to 60";
                return std::nullopt;
            }
        } else if (arg == "--data" && hasValue) {
            o.dataDir = std::filesystem::path(value);
        } else {
            error = "unknown or incomplete argument: " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}

} // namespace mk
