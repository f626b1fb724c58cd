#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CommonOptions.h"

namespace mk {

/// What the player asked for on the command line.
struct PlayOptions : CommonOptions {
    enum class Scenes { Auto, Demo, Content };
    Scenes scenes = Scenes::Auto;
    /// Write the last frame to this PNG and quit.
    std::optional<std::filesystem::path> screenshot;
    /// End after this many frames (with a screenshot: the frame it shows; 30 when unset).
    std::optional<int> frames;
    int width = 1280;
    int height = 720;
    /// Above 0: go from the menu straight into this level (the game's scenes only).
    int level = 0;
    /// `--zoom`: the level starts with its zoom toggle on (what the rifle's zoom button sets).
    bool zoom = false;
    /// The menu opens on this page: "levels", "upgrade", "upgrade-next" (the gun after the one
    /// it opens on), "settings" or "achievements" (over the menu); a level opens "pause", "fail"
    /// or "bullets" after its intro, "rating" over its complete page. Empty for neither.
    std::string page;
    /// Shown as a toast when the menu scene is first up (how docs/toast.png was taken).
    std::string toast;
    /// `--notify ID`: no game, the notifier of kept reminder ID.
    std::optional<int> notify;

    /// `--no-record`: this launch is not recorded into the data folder's replays/.
    bool noRecord = false;
    /// Whether a replay could start this run the same way (no pages, toasts or zoom set up
    /// outside the session, no screenshot, the game's own scenes).
    bool recordable() const {
        return !screenshot && scenes != Scenes::Demo && page.empty() && toast.empty() && !zoom && !notify;
    }
    /// The options a recording of this run keeps (all but where it and the save go and how
    /// the window is drawn).
    std::vector<std::string> sessionArgs;

    static constexpr int kMaxSide = 8192;
    static const char* usage();
    /// Reads argv; a bad argument fills `error` and gives nothing.
    static std::optional<PlayOptions> parse(int argc, char** argv, std::string& error);
};

} // namespace mk
