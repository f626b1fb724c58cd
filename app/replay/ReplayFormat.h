#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

/// The recording's file: one record a line, a word naming each.
///   marksman-replay VERSION      build ID          seed N       wallclock SECONDS (the start)
///   program NAME (the program that recorded it)    screen WIDTH HEIGHT (the game's pixels)
///   arg TEXT (the options the run was started with, one a line)
///   setting KEY VALUE            pref KIND KEY VALUE (the save as it was at the start)
///   file SIZE HASH HEX NAME      a video the data folder held at the start: its bytes in hex,
///                                "-" when too large to travel (StartingFiles)
///   begin                        (the header ends; the session follows)
///   f COUNT DT                   COUNT frames of DT seconds
///   i FRAME TYPE FINGER X Y KEY DOWN MOUSE SOURCE   an input event fed before frame FRAME
///   c FRAME COMMAND ARGUMENT     a bot's direct call before frame FRAME
///   w FRAME WIDTH HEIGHT         the window took this size before frame FRAME
///   a FRAME EVENT                the window's focus, minimising or close before frame FRAME
///   n FRAME REQUEST CODE HEX ERROR   a web request's answer, handed over in frame FRAME: its
///                                status, its body in hex ("-" for none), its error (rest of the line)
///   r FRAME ONLINE               the machine's answer to whether the network is there, in frame FRAME
///   ad FRAME NETWORK FORMAT FILLED   an ad network's answer to a load (format 0 interstitial,
///                                1 rewarded), in frame FRAME
///   d FRAME SECOND DIGEST        the state after frame FRAME, the first past SECOND
///   l TEXT                       a level's line as it was printed
///   s COUNT HASH                 the save at the end: its keys and a hash of them all
/// Numbers of the game are written with every bit (%a), so a replay reads back what ran.
struct ReplayFormat {
    static constexpr int kVersion = 4;
    static constexpr const char* kMagic = "marksman-replay";
    /// The build's identity: a recording is only replayed by the build that made it.
    static const char* buildId();
    /// Backslash, newline and carriage return as \\, \n, \r, so a value stays on its line.
    static std::string escape(std::string_view text);
    static std::string unescape(std::string_view text);
    /// Bytes as two hex digits each, "-" for none; and back (false when malformed).
    static std::string hex(const std::vector<std::uint8_t>& bytes);
    static bool unhex(std::string_view text, std::vector<std::uint8_t>& out);
    /// Opens a recording to write: a regular file or a new one, never through a link, never
    /// waiting on a pipe. Null with `error` filled when it cannot.
    static std::FILE* openForWrite(const std::filesystem::path& path, std::string& error);
    /// Opens a recording to read, with the same walls.
    static std::FILE* openForRead(const std::filesystem::path& path, std::string& error);
};

} // namespace mk
