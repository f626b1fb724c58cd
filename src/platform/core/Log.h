#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

/// The engine's log. Every line goes to an in-memory sink (tests read it) and, from the
/// echo level up, to stderr. Lines the game quotes are written with their exact text.
/// Lines often carry text from files, documents or the network, so control characters and
/// broken UTF-8 are always escaped (as by `escape`) and no outside text can colour the terminal;
/// newlines are kept in the text, and the echo marks every line after a line's first ("    | "),
/// so no text can forge a line of its own either.
class Log {
public:
    static void write(LogLevel level, std::string_view tag, std::string_view text);
    static void debug(std::string_view text) { write(LogLevel::Debug, {}, text); }
    static void info(std::string_view text) { write(LogLevel::Info, {}, text); }
    static void warn(std::string_view text) { write(LogLevel::Warning, {}, text); }
    static void error(std::string_view text) { write(LogLevel::Error, {}, text); }

    /// Lines kept in memory, oldest first; at most kCapacity, older ones are dropped.
    static const std::vector<LogLine>& lines();
    static void clear();
    /// True when some kept line's text equals `text` exactly.
    static bool contains(std::string_view text);
    /// Number of kept lines whose text equals `text` exactly.
    static std::size_t count(std::string_view text);
    /// True when some kept line's text contains `fragment`.
    static bool containsFragment(std::string_view fragment);
    /// Lines at or above this level are echoed to stderr (default: Warning, or MK_LOG=debug|info).
    static void setEchoLevel(LogLevel level);
    /// Fills the stock of line room back up; a scene load calls it, so the lines play writes
    /// after it allocate nothing.
    static void restock();

    /// A level writes a few dozen lines; the last levels' worth is what a reader wants, and a
    /// long session's memory must not grow with every line it ever wrote.
    static constexpr std::size_t kCapacity = 2000;

    /// `text` with control characters (C0 with newlines, DEL, C1) and bytes that are not UTF-8
    /// written as `\xNN`; printable text and tabs pass unchanged.
    static std::string escape(std::string_view text);
};

} // namespace mk
