#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace mk {
namespace {
// Lines written in play take their text's room from a stock made at start, refilled by the
// lines that are dropped or cleared and topped up at each scene load, so logging a line
// allocates nothing until a level has written more than the stock (a line longer than its
// room still grows it).
constexpr std::size_t kStock = 1024;
constexpr std::size_t kStockRoom = 160;

struct LogState {
    std::vector<LogLine> lines;
    std::vector<std::string> spare;
    LogLevel echo = LogLevel::Warning;
    // An empty string with room, from the stock when it has one.
    std::string take() {
        if (spare.empty()) return {};
        std::string out = std::move(spare.back());
        spare.pop_back();
        out.clear();
        return out;
    }
    void recycle(std::vector<LogLine>::iterator from, std::vector<LogLine>::iterator to) {
        for (auto it = from; it != to && spare.size() < spare.capacity(); ++it) {
            spare.push_back(std::move(it->text));
            if (it->tag.capacity() >= kStockRoom && spare.size() < spare.capacity())
                spare.push_back(std::move(it->tag));
        }
        lines.erase(from, to);
    }
    void restock() {
        while (spare.size() < kStock) spare.emplace_back().reserve(kStockRoom);
    }
    LogState() {
        lines.reserve(Log::kCapacity);
        spare.reserve(kStock * 2);
        restock();
        if (const char* env = std::getenv("MK_LOG")) {
            if (std::strcmp(env, "debug") == 0)
                echo = LogLevel::Debug;
            else if (std::strcmp(env, "info") == 0)
                echo = LogLevel::Info;
            else if (std::strcmp(env, "error") == 0)
                echo = LogLevel::Error;
        }
    }
};
LogState& state() {
    static LogState s;
    return s;
}
const char* levelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

constexpr const char* kContinuation = "\n    | ";

// Length of the UTF-8 sequence at `s` that is well formed and prints, or 0 when the first byte must
// be escaped: C1 controls (U+0080..U+009F) act as terminal escapes too.
std::size_t printableSequence(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    std::size_t n = 0;
    unsigned min = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        n = 2;
        min = 0xa0; // below is U+0080..U+009F
    } else if (lead >= 0xe0 && lead <= 0xef) {
        n = 3;
        min = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    unsigned cp = lead & (0x7f >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3f);
    }
    if (n == 2) return b(1) >= min || lead > 0xc2 ? 2 : 0;
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

// Appends `text` to `out` with what must not reach a terminal written as \xNN.
void escapeInto(std::string& out, std::string_view text, bool keepNewlines) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.reserve(out.size() + text.size());
    while (!text.empty()) {
        const char c = text.front();
        std::size_t n = c == '\t' || (keepNewlines && c == '\n') ? 1 : printableSequence(text);
        if (n > 0) {
            out.append(text.substr(0, n));
        } else {
            const auto u = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
            n = 1;
        }
        text.remove_prefix(n);
    }
}

std::string escaped(std::string_view text, bool keepNewlines) {
    std::string out;
    escapeInto(out, text, keepNewlines);
    return out;
}

// Lines after the first of a line's text are marked, so no text can pass for a line of its own.
// Written piece by piece, so echoing a line allocates nothing.
void echo(LogLevel level, const std::string& tag, std::string_view text) {
    std::fprintf(stderr, "[%s] ", levelName(level));
    if (!tag.empty()) std::fprintf(stderr, "%s: ", tag.c_str());
    for (std::size_t nl; (nl = text.find('\n')) != std::string_view::npos; text.remove_prefix(nl + 1)) {
        std::fwrite(text.data(), 1, nl, stderr);
        std::fputs(kContinuation, stderr);
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

std::string Log::escape(std::string_view text) {
    return escaped(text, false);
}

void Log::write(LogLevel level, std::string_view rawTag, std::string_view rawText) {
    LogState& s = state();
    if (s.lines.size() >= kCapacity) s.recycle(s.lines.begin(), s.lines.begin() + kCapacity / 4);
    // A few quoted lines hold a newline of the game's own, so the text keeps newlines; the echo marks them.
    std::string kept = s.take();
    escapeInto(kept, rawText, true);
    std::string tag;
    if (!rawTag.empty()) {
        tag = s.take();
        escapeInto(tag, rawTag, false);
    }
    s.lines.push_back({level, std::move(tag), std::move(kept)});
    const LogLine& line = s.lines.back();
    if (level >= s.echo) echo(level, line.tag, line.text);
}

const std::vector<LogLine>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    LogState& s = state();
    s.recycle(s.lines.begin(), s.lines.end());
}
void Log::setEchoLevel(LogLevel level) {
    state().echo = level;
}
void Log::restock() {
    state().restock();
}

bool Log::contains(std::string_view text) {
    return count(text) > 0;
}

std::size_t Log::count(std::string_view text) {
    const auto& l = state().lines;
    return static_cast<std::size_t>(
        std::count_if(l.begin(), l.end(), [&](const LogLine& x) { return x.text == text; }));
}

bool Log::containsFragment(std::string_view fragment) {
    const auto& l = state().lines;
    return std::any_of(l.begin(), l.end(),
                       [&](const LogLine& x) { return x.text.find(fragment) != std::string::npos; });
}

} // namespace mk
