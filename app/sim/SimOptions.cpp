/*
 * Turns the command line of the simulator into one SimOptions value, or into an error text and no
 * value at all. parse() walks the arguments once, offers each to the reader of the shared options
 * first, and handles what is left itself. A bad argument is noted in the CommandLine and the walk
 * goes on, so success is known only after the loop. parseLevels() expands a level list into plain
 * numbers and appends them, so repeated level options add up in the order given.
 */
#include "SimOptions.h"

#include <charconv>

#include "CommandLine.h"

namespace mk {

namespace {
// Bounds --level and --levels and sets where "all" ends. The help and error texts spell out 60 by
// hand, so they must change along with it.
constexpr int kLastLevel = 60;
}

const char* SimOptions::usage() {
    return "usage: marksman-sim [options]\n"
           "The game without a window: the same scenes, content and bot as marksman-play, at a fixed\n"
           "time step, as fast as the CPU allows. With no options the bot presses Play on the menu and\n"
           "plays up to three levels through the pages; with only --seconds it stays on the menu.\n"
           "\n"
           "  --level N          play level N (1-60)\n"
           "  --levels LIST      levels to play in order: A-B, a comma list (1,5,7 or 1-3,9), or all\n"
           "  --autoplay         the bot aims and fires (otherwise a level runs untouched)\n"
           "  --data DIR         the save folder to use (default: a fresh temporary folder)\n"
           "  --config-host URL  read the ad documents from URL/ads2018/ (default: the game's own)\n"
           "  --ads POLICY       how the sandbox ad networks fill: fill=0..1,latency=S-S,error=N,seed=N,\n"
           "                     close=S,video=S (2.KEY or 4.KEY for one network), always, never\n"
           "  --seconds S        game seconds per level (default 180), or on the menu when alone\n"
           "  --notification DATA  the launch comes from a notification carrying DATA\n"
           "  --gun N            play levels holding gun N of the upgrade page (1-20), or\n"
           "                     --gun sniper, --gun assault: the first of each kind\n"
           "  --seed N           the random seed (default 1)\n"
           "  --record FILE      write the session to FILE as it goes, to be replayed\n"
           "  --replay FILE      play a recorded session again, frame for frame, checking it\n"
           "                     plays out the same (no other option goes with it); one\n"
           "                     recorded in the window replays here too\n"
           "  --help             this text\n"
           "\n"
           "Prints one line per level and a summary; exits 1 when a level asked for did not complete,\n"
           "2 on a bad option.\n";
}

// Takes the text one comma part at a time, each part a number or a range: "1-3,9" appends 1, 2, 3,
// then 9. Nothing is cleared first, and on false the parts already read stay in `out`; parse()
// then drops the whole value.
bool SimOptions::parseLevels(std::string_view text, std::vector<int>& out) {
    if (text == "all") {
        for (int n = 1; n <= kLastLevel; ++n) out.push_back(n);
        return true;
    }
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // With "5," the rest is empty after the comma, so the loop would simply end and accept it
        // without this check.
        if (comma != std::string_view::npos && text.empty()) return false; // a trailing comma
        const auto dash = part.find('-');
        int a = 0, b = 0;
        // Without a dash, substr(0, npos) is the whole part, and b = a makes a single number a
        // range of one.
        if (!CommandLine::toInt(part.substr(0, dash), a)) return false;
        b = a;
        if (dash != std::string_view::npos && !CommandLine::toInt(part.substr(dash + 1), b)) return false;
        // These three tests together keep both ends within 1 to 60; a backward range such as "7-3"
        // is refused, not swapped.
        if (a < 1 || b > kLastLevel || a > b) return false;
        for (int n = a; n <= b; ++n) out.push_back(n);
    }
    return !out.empty();
}

std::optional<SimOptions> SimOptions::parse(int argc, char** argv, std::string& error) {
    SimOptions o;
    CommandLine args(argc, argv);
    while (auto arg = args.next()) {
        if (o.read(*arg, args)) continue; // help, the bot, the save folder, the ads
        if (*arg == "--level") {
            if (auto n = args.number("--level N with N from 1 to 60", 1, kLastLevel)) o.levels.push_back(*n);
        } else if (*arg == "--levels") {
            const char* form = "--levels A-B, --levels 1,5,7 or --levels all (levels 1 to 60)";
            if (auto v = args.value(form); v && !parseLevels(*v, o.levels)) args.fail(form);
        } else if (*arg == "--seconds") {
            const char* form = "--seconds S with S a number of seconds above 0 (at most 86400)";
            if (auto v = args.value(form)) {
                float s = 0;
                const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
                // from_chars stops at the first character it can't use, so "5s" is caught by the
                // end pointer. Writing !(s > 0) also turns away NaN, for which s <= 0 would be
                // false.
                if (ec != std::errc() || end != v->data() + v->size() || !(s > 0) || s > 86400)
                    args.fail(form);
                else
                    o.seconds = s;
            }
        } else if (*arg == "--seed") {
            if (auto n = args.number("--seed N with N a whole number of 0 or more", 0, 2147483647))
                o.seed = static_cast<unsigned>(*n);
        } else {
            args.failUnknown();
        }
    }
    if (!args.succeeded(error)) return std::nullopt;
    // argc counts the program's name, so --replay FILE alone makes exactly 3.
    if (!o.replay.empty() && argc > 3) {
        error = "--replay: expected --replay FILE alone (the recording holds the rest)";
        return std::nullopt;
    }
    return o;
}

} // namespace mk
