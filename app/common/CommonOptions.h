#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace mk {

class CommandLine;

/// The options both programs take alike: help, the bot, the save folder and where the ads
/// come from.
struct CommonOptions {
    bool help = false;
    /// A bot plays: it aims at each target through the touch path and fires.
    bool autoplay = false;
    /// Where the save lives; empty: the program's own default.
    std::filesystem::path dataDir;
    /// Where the ad documents come from; empty: the setting, else the game's own copies.
    std::string configHost;
    /// The sandbox ad networks' policy; empty: the setting.
    std::string adsPolicy;
    /// `--notification DATA` (and `--notification-id N`): the launch came from a notification.
    std::string notification;
    int notificationId = 0;
    /// `--gun N`: levels are played holding catalogue gun N (1-20, the rig's "GunN"); 0 leaves
    /// the gun the upgrade page chose, or the default one.
    int gun = 0;
    /// Where to write the session as it goes; empty: nowhere.
    std::filesystem::path record;
    /// A recorded session to play again; empty: none.
    std::filesystem::path replay;

    /// Takes `arg` (and its value from `args`) when it is one of these; false otherwise.
    bool read(std::string_view arg, CommandLine& args);
    /// Why the folder given with --data cannot hold a save, as a usage error says it; empty when
    /// it can or none was given (the default folder falls back to running without saving).
    std::string dataFolderProblem() const;
    /// Hands the ad options given to the game's settings and the gun to the rig (a program's
    /// first, once it has started).
    void applySettings() const;
};

} // namespace mk
