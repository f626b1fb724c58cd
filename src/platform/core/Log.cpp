#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mk {
namespace {
struct LogState {
    std::vector<LogLine> lines;
    LogLevel echo = LogLevel::Warning;
    LogState() {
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
} // namespace

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
    LogState& s = state();
    if (s.lines.size() >= kCapacity) s.lines.erase(s.lines.begin(), s.lines.begin() + kCapacity / 4);
    s.lines.push_back({level, std::string(tag), std::string(text)});
    if (level >= s.echo) {
        if (tag.empty())
            std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
        else
            std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), static_cast<int>(tag.size()),
                         tag.data(), static_cast<int>(text.size()), text.data());
    }
}

const std::vector<LogLine>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    state().lines.clear();
}
void Log::setEchoLevel(LogLevel level) {
    state().echo = level;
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
