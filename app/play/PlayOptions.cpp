/*
 * Turns the argument vector into a PlayOptions, or into an error text and no options. One loop
 * pulls arguments from a CommandLine, offers each to the shared options' read first and then to
 * the window program's own branches. Values are checked as they are read, but the outcome is only
 * asked for once the loop is over. Rules that span several options come after that, on the filled
 * struct, and the arguments a recording keeps are derived last.
 */
#include "PlayOptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "CommandLine.h"
#include "SessionStart.h"

namespace mk {

namespace {
// what --page may open
constexpr std::string_view kPages[] = {
    "levels",  "upgrade", "upgrade-next", "settings",    "more-games", "achievements",
    "menu",    "welcome", "daily-reward", "exit",        "pause",      "fail",
    "bullets", "hostage", "rating",       "house-video", "hit-camera"};
} // namespace

// The limits and defaults in this text (levels 1-60, 8192x8192, 1280x720) are typed out, not taken
// from kMaxSide or the field initialisers, so a change there has to be repeated here by hand.
const char* PlayOptions::usage() {
    return "usage: marksman-play [options]\n"
           "The game in a window: the mouse is your finger, Escape is the back button.\n"
           "\n"
           "  --level N          from the menu straight into level N (1-60)\n"
           "  --autoplay         a bot plays: the given level, or from the menu's Play on\n"
           "  --data DIR         the save folder (default: $XDG_DATA_HOME/marksman or\n"
           "                     ~/.local/share/marksman)\n"
           "  --config-host URL  read the ad documents from URL/ads2018/ (default: the game's own)\n"
           "  --ads POLICY       how the sandbox ad networks fill: fill=0..1,latency=S-S,error=N,seed=N,\n"
           "                     close=S,video=S (2.KEY or 4.KEY for one network), always, never\n"
           "  --size WxH         window size in pixels (default 1280x720, at most 8192x8192)\n"
           "  --frames N         quit after N frames\n"
           "  --screenshot FILE  write the last frame (frame 30 unless --frames says) to a PNG\n"
           "                     and quit; needs no display\n"
           "  --scene demo|game  the renderer's demo scene or the game (default)\n"
           "  --page P           the menu opens on level selection (levels), the upgrade\n"
           "                     page (upgrade, or upgrade-next: on the gun after) or the\n"
           "                     settings, or over it the achievements (achievements: signs\n"
           "                     in first), the more-games panel (more-games: once its\n"
           "                     pictures are in, from a configuration host with tiles),\n"
           "                     the daily reward (daily-reward) or the exit popup (exit);\n"
           "                     menu stays on the menu; with --level, pause, fail or\n"
           "                     bullets opens that page of the level once its intro is\n"
           "                     over, hostage takes the level's hostage down then, rating\n"
           "                     opens the rating popup over its complete page and\n"
           "                     house-video the complete page under the house video ad\n"
           "                     the level loaded (from --config-host); hit-camera (with\n"
           "                     --autoplay) ends the run as the first hit's pieces fly.\n"
           "                     Each accepts the\n"
           "                     welcome page of a first launch, but welcome, which stays\n"
           "                     on it\n"
           "  --gun N            play levels holding gun N of the upgrade page (1-20); the\n"
           "                     assault rifles (5, 8, 13, 16, 19) fire while FIRE or F is\n"
           "                     held, zoom with ZOOM or Z and look round by drag;\n"
           "                     --gun sniper and --gun assault are the first of each kind\n"
           "  --zoom             start a level with its zoom on: an assault rifle's toggle\n"
           "                     pressed, a scoped rifle raised to the eye after the intro\n"
           "  --toast TEXT       show TEXT as a toast once the menu is up\n"
           "  --notification DATA  this launch comes from a notification carrying DATA\n"
           "                     (\"Reward\" opens the reward page)\n"
           "  --notify ID        show kept reminder ID and wait for its Play (what the\n"
           "                     reminders' timers run); no window\n"
           "  --record FILE      write the session to FILE as it goes: your mouse and keys,\n"
           "                     each frame's time, the window's size; marksman-sim --replay\n"
           "                     and marksman-play --replay play it again\n"
           "                     (without it, each launch records into the data folder's\n"
           "                     replays/, the last 5 kept; --no-record: not this one)\n"
           "  --replay FILE      play a recorded session again in the window at its own speed,\n"
           "                     checking it plays out the same (no other option goes with it)\n"
           "  --help             this text\n";
}

// Starts from the struct's initialisers, so an option that is not given keeps its default. The
// branches simply assign, so a repeated option overwrites the earlier one: --level 3 --level 5
// ends as level 5.
std::optional<PlayOptions> PlayOptions::parse(int argc, char** argv, std::string& error) {
    PlayOptions o;
    CommandLine args(argc, argv);
    while (auto arg = args.next()) {
        // Has to run before the chain below: the options it takes, --record and --replay among
        // them, have no branch there and would end in failUnknown. It is handed args as well,
        // because an option with a value must pull that value from the same stream.
        if (o.read(*arg, args)) continue; // help, the bot, the save folder, the ads
        if (*arg == "--zoom") {
            o.zoom = true;
        } else if (*arg == "--no-record") {
            o.noRecord = true;
        } else if (*arg == "--screenshot") {
            // When no value comes back the field stays unset and the loop goes on; a bad argument
            // becomes an empty result only after the loop.
            if (auto v = args.text("--screenshot FILE.png")) o.screenshot = std::filesystem::path(*v);
        } else if (*arg == "--frames") {
            // The upper bound keeps the count well inside an int. The field is optional, so "not
            // given" stays distinct from every number.
            if (auto n = args.number("--frames N with N a whole number of 1 or more", 1, 100000000))
                o.frames = *n;
        } else if (*arg == "--size") {
            // One text serves both a missing value and a malformed one, so the two give the same
            // advice.
            const char* form = "--size WIDTHxHEIGHT from 16x16 to 8192x8192, e.g. 1280x720";
            if (auto v = args.value(form)) {
                const auto x = v->find('x');
                // For 1280x720 the x is at 4, so the parts are "1280" and "720". The npos test
                // must come first: with no x, x + 1 wraps to 0 and the second substr would take
                // the whole text as a height. The range tests come last because they read what
                // toInt has just stored; 15x720 splits well but fails on the 16.
                if (x == std::string_view::npos || !CommandLine::toInt(v->substr(0, x), o.width) ||
                    !CommandLine::toInt(v->substr(x + 1), o.height) || o.width < 16 || o.height < 16 ||
                    o.width > kMaxSide || o.height > kMaxSide)
                    args.fail(form);
            }
        } else if (*arg == "--scene") {
            // Without this option scenes stays Auto, so an explicit "game" (Content) can still be
            // told from no choice. For recording the two count the same: recordable turns down
            // only Demo.
            if (auto v = args.value("--scene demo or --scene game")) {
                if (*v == "demo")
                    o.scenes = Scenes::Demo;
                else if (*v == "game")
                    o.scenes = Scenes::Content;
                else
                    args.fail("--scene demo or --scene game");
            }
        } else if (*arg == "--level") {
            // The range starts at 1 because 0 in the field means that no level was asked for.
            if (auto n = args.number("--level N with N from 1 to 60", 1, 60)) o.level = *n;
        } else if (*arg == "--toast") {
            if (auto v = args.text("--toast TEXT")) o.toast = std::string(*v);
        } else if (*arg == "--notify") {
            // 0 is a valid ID, which is why the field is an optional and not a number with a
            // special value. The upper bound is one below the largest 32-bit int.
            if (auto n = args.number("--notify ID with ID a kept notification's number", 0, 2147483646))
                o.notify = *n;
        } else if (*arg == "--page") {
            const char* form = "--page levels, upgrade, upgrade-next, settings, more-games, achievements, "
                               "menu, welcome, daily-reward, exit, pause, fail, bullets, hostage, rating, "
                               "house-video or hit-camera";
            if (auto v = args.value(form)) {
                // The whole word must match, so "upgrad" is refused. The 17 names stand both in
                // kPages and in the form text above, and the usage text describes them too; a new
                // page has to be added in all three.
                if (std::find(std::begin(kPages), std::end(kPages), *v) != std::end(kPages))
                    o.page = std::string(*v);
                else
                    args.fail(form);
            }
        } else {
            args.failUnknown();
        }
    }
    // The checks below compare options with each other, so they run only once every argument has
    // passed by itself.
    if (!args.succeeded(error)) return std::nullopt;
    // The program name, --replay and FILE make an argc of 3; adding --autoplay makes 4 and is
    // refused. PlayRecording::open later replaces the whole struct with the recorded options, so
    // anything else typed here would be lost without a word.
    if (!o.replay.empty() && argc > 3) {
        error = "--replay: expected --replay FILE alone (the recording holds the rest)";
        return std::nullopt;
    }
    // what a replay could not start the same way: pages, toasts and zoom are set up outside the session
    if (!o.record.empty() && !o.recordable()) {
        // An explicit --record is refused with an error here. Without --record,
        // PlayRecording::start asks the same recordable and just makes no recording.
        error = "--record: cannot go with --screenshot, --scene demo, --page, --toast, --zoom or --notify";
        return std::nullopt;
    }
    // Built from argv, not from the parsed fields, leaving out the listed options. For --level 7
    // --record a --size 800x600 what remains is --level 7; the screen's size travels in the
    // recording's header instead.
    o.sessionArgs = SessionStart::recordedArgs(argc, argv, {"--record", "--data", "--size", "--frames"});
    return o;
}

} // namespace mk
