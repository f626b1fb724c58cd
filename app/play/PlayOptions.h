#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace mk {

/// What the player asked for on the command line.
struct PlayOptions {
    enum class Scenes { Auto, Demo, Content };
    Scenes scenes = Scenes::Auto;
    /// Write frame `frames` to this PNG and quit.
    std::optional<std::filesystem::path> screenshot;
    int frames = 30;
    int width = 1280;
    int height = 720;
    /// Above 0: start straight in this level instead of the menu (the game's scenes only).
    int level = 0;
    /// A bot plays: it aims at each target through the touch path and fires.
    bool autoplay = false;
    /// Where preferences live; empty picks the usual per-user folder.
    std::filesystem::path dataDir;

    /// Reads argv; a bad argument fills `error` and gives nothing.
    static std::optional<PlayOptions> parse(int argc, char** argv, std::string& error);
};

} // namespace mk
