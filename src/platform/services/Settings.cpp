/*
 * Resolves a key to text by asking the sources in order of priority and stopping at the first that
 * has it. The command line and front-end maps are filled by set() and setDefault(), the
 * environment is asked afresh at each lookup that reaches it, and the file is loaded by the first
 * lookup that gets that far. The number and string getters are built on get(), so the same order
 * holds for them.
 */
#include "platform/services/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/services/SettingsFile.h"

namespace mk {
namespace {

// Numbers are kept as text here and parsed by getNumber(). A key listed with an empty fallback
// still counts as found: get() gives an empty string for it, and nullopt is left for keys that no
// source and no row has. The first row with a matching key wins.
const Settings::Known kKnown[] = {
    {"config-host", "", "where the ad documents come from (http(s)://host); empty reads assets/config"},
    {"bundle-id", "com.marksman.sniper", "the game's bundle identifier in the category document"},
    {"category", "Action", "the game's category: Driving, Simulation, Action, Racing, Casual, ..."},
    {"network", "auto", "online, offline, or auto (a non-loopback interface with a route)"},
    {"net-connect-timeout", "10", "seconds a web request may take to connect"},
    {"net-stall-timeout", "15", "seconds a web request may go without receiving a byte"},
    {"net-ca-file", "", "certificates to trust instead of the system's (a private host's authority)"},
    {"cap-document", "1048576", "largest configuration document in bytes"},
    {"cap-image", "4194304", "largest downloaded image in bytes"},
    {"cap-video", "67108864", "largest downloaded video in bytes"},
    {"share-url", "https://marksman.example/share", "the link the share action passes on"},
    {"privacy-url", "https://marksman.example/privacy", "the privacy policy page"},
    {"terms-url", "https://marksman.example/terms", "the terms of service page"},
    {"developer-url", "https://marksman.example/games", "the maker's page of games in the store"},
    {"store-page", "https://marksman.example/store/details?id=",
     "the store's web page of a game, its package id appended (where store links open)"},
    {"event-url",
     "https://marksman.example/events?ref=", "the start of the event address of the event button"},
    {"browser", "none", "system opens links with xdg-open; none only logs them"},
    {"youtube-url", "https://marksman.example/video", "the maker's video channel (the subscribe button)"},
    {"twitter-url", "https://marksman.example/twitter", "the maker's Twitter page (the follow button)"},
    {"facebook-url", "https://marksman.example/facebook", "the maker's Facebook page (the like button)"},
    {"instagram-url", "https://marksman.example/instagram", "the maker's Instagram page (the follow button)"},
    {"curl-library", "libcurl.so.4",
     "the web library opened by the first web request (a file name, no path); missing: offline"},
    {"video", "mpv",
     "what plays videos: mpv, or sandbox (pretends, without decoding; marksman-sim's own default)"},
    {"webview", "",
     "the web view helper program (empty: marksman-webview beside the game; none: no web pages)"},
    {"notifications", "none",
     "system hands each reminder to the user's service manager (systemd-run --user); none only keeps it"},
    {"notify-library", "libnotify.so.4",
     "the notification library the notifier opens when a reminder is due (a file name, no path)"},
    {"notifier", "", "the program a reminder's timer runs (default: marksman-play beside this program)"},
    {"notification", "", "the data of the notification this launch came from (--notification)"},
    {"notification-id", "0", "the identifier of the notification this launch came from"},
    {"product-name", "Marksman", "the game's name as reminders and the notification service show it"},
    {"game-services", "accept", "accept or refuse: whether a game-services sign-in succeeds"},
    {"achievement-ids",
     "MKACH0000000000001,MKACH0000000000002,MKACH0000000000003,MKACH0000000000004,MKACH0000000000005,"
     "MKACH0000000000006,MKACH0000000000007,MKACH0000000000008,MKACH0000000000009,MKACH0000000000010",
     "the game services' ids of achievements 1 to 10, comma-separated"},
    {"leaderboard-id", "MKLDB0000000000001", "the game services' id of the best-score leaderboard"},
    {"social-login", "succeed", "succeed, fail or cancel: how a social network log-in ends"},
    {"social-share-page", "https://www.facebook.com/sharer/sharer.php?u=",
     "the social network's web share page; the shared link is appended encoded"},
    {"ads", "",
     "the sandbox ad networks' policy: fill=0..1,latency=S-S,error=N,seed=N,close=S,video=S; "
     "2.KEY or 4.KEY for one network; always, never"},
};

// The transparent comparator std::less<> lets find() take a string_view without building a
// std::string for each lookup.
struct State {
    std::map<std::string, std::string, std::less<>> commandLine;
    SettingsFile::Values file;
    std::map<std::string, std::string, std::less<>> frontEnd;
    bool fileRead = false;
};
State& state() {
    static State s;
    return s;
}

MK_STATIC_RESET {
    state() = State{};
}

void readFile(State& s) {
    // Set before the read, so the file is read at most once between resets, even when it is
    // missing or refused. Edits made to it after that are not seen until the next reset.
    s.fileRead = true;
    s.file = SettingsFile::read();
}

} // namespace

void Settings::set(std::string_view key, std::string_view value) {
    state().commandLine[std::string(key)] = std::string(value);
}

// Ranks below the file and above the table: a front end can change a built-in default without
// overriding what the player chose.
void Settings::setDefault(std::string_view key, std::string_view value) {
    state().frontEnd[std::string(key)] = std::string(value);
}

std::string Settings::environmentName(std::string_view key) {
    std::string name = "MK_";
    for (const char c : key)
        name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// A source wins by having the key, even with an empty value: a variable that is set but empty
// hides the file's value and the defaults. Keys are not checked against the table, so an unlisted
// key is found if a source carries it.
std::optional<std::string> Settings::get(std::string_view key) {
    State& s = state();
    if (auto it = s.commandLine.find(key); it != s.commandLine.end()) return it->second;
    // Copied into a string at once, since the buffer getenv returns may change when the
    // environment does.
    if (const char* env = std::getenv(environmentName(key).c_str())) return std::string(env);
    if (!s.fileRead) readFile(s);
    if (auto it = s.file.find(key); it != s.file.end()) return it->second;
    if (auto it = s.frontEnd.find(key); it != s.frontEnd.end()) return it->second;
    for (const Known& k : kKnown)
        if (key == k.key) return std::string(k.fallback);
    return std::nullopt;
}

std::string Settings::getString(std::string_view key) {
    return get(key).value_or(std::string());
}

double Settings::getNumber(std::string_view key, double fallback) {
    const auto v = get(key);
    // An empty value counts as not given and takes `fallback` without a warning. For a key in the
    // table with a number as its default, `fallback` matters only when some source supplies an
    // empty or malformed value; with nothing set, "net-connect-timeout" gives 10 whatever the
    // caller passes.
    if (!v || v->empty()) return fallback;
    double out = 0;
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // The whole text must be a number: "10s" parses as 10 but stops before the "s", so it is
    // refused. from_chars ignores the locale, so the decimal sign is a point everywhere. A refused
    // value goes straight to `fallback`; lower-ranking sources are not tried.
    if (ec != std::errc() || end != v->data() + v->size()) {
        Log::warn("Setting " + std::string(key) + " is not a number: '" + *v + "'; using " +
                  std::to_string(fallback));
        return fallback;
    }
    return out;
}

// The table is static, so the pointer stays valid for the whole run; `count` is its number of
// rows.
const Settings::Known* Settings::known(std::size_t& count) {
    count = std::size(kKnown);
    return kKnown;
}

} // namespace mk
