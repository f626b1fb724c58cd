/*
 * Steps through argv as an option followed by its value, with one cursor that both kinds of read
 * advance. A caller takes an option from next(), then asks one of the value readers for what
 * follows, and checks succeeded() when next() runs dry. The first error is kept and ends the walk,
 * so callers need no check after each read.
 */
#include "CommandLine.h"

#include <charconv>
#include <string>

#include "platform/services/AdPolicy.h"

namespace mk {

std::optional<std::string_view> CommandLine::webAddress(std::string_view form) {
    auto v = value(form);
    if (!v) return v;
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (v->size() > scheme.size() && v->substr(0, scheme.size()) == scheme) return v;
    fail(form);
    return std::nullopt;
}

std::optional<std::string_view> CommandLine::adPolicy() {
    const char* form = "--ads POLICY with POLICY like fill=0.5,latency=0.5-2,error=3,seed=7 (see the README)";
    auto v = value(form);
    if (!v) return v;
    std::string problem;
    if (AdPolicy::parse(*v, 2, &problem)) return v;
    fail(std::string(form) + ": " + problem);
    return std::nullopt;
}

// Succeeds when the whole text is consumed: "12x" stops at x, "+5" and "" do not parse, and an
// out-of-range number reports an error.
bool CommandLine::toInt(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::optional<std::string_view> CommandLine::next() {
    // The cursor starts at 0, so the program name in argv[0] is skipped.
    if (failed() || at_ + 1 >= argc_) return std::nullopt;
    option_ = argv_[++at_];
    return option_;
}

std::optional<std::string_view> CommandLine::value(std::string_view form) {
    if (at_ + 1 >= argc_) {
        fail(form);
        return std::nullopt;
    }
    return std::string_view(argv_[++at_]);
}

std::optional<std::string_view> CommandLine::text(std::string_view form) {
    auto v = value(form);
    if (v && v->empty()) {
        fail(form);
        return std::nullopt;
    }
    return v;
}

std::optional<int> CommandLine::number(std::string_view form, int lo, int hi) {
    const auto v = value(form);
    int n = 0;
    // A missing value has already failed in value(); failing again is harmless because the first
    // message stays.
    if (!v || !toInt(*v, n) || n < lo || n > hi) {
        fail(form);
        return std::nullopt;
    }
    return n;
}

bool CommandLine::succeeded(std::string& error) const {
    if (failed()) error = error_;
    return !failed();
}

void CommandLine::fail(std::string_view form) {
    if (!failed()) error_ = std::string(option_) + ": expected " + std::string(form);
}

void CommandLine::failUnknown() {
    if (!failed()) error_ = "unknown option " + std::string(option_) + " (see --help)";
}

} // namespace mk
