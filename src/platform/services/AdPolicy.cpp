/*
 * Turns the text of the ads setting into the policy of one network. parse walks the
 * comma-separated items from left to right, so a later item overrides an earlier one, and passes
 * each key and value to apply, which checks ranges. One malformed item rejects the whole text, and
 * forNetwork then falls back to the defaults.
 */
#include "platform/services/AdPolicy.h"

#include <charconv>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"

namespace mk {
namespace {

// The whole text must be consumed, so "3s" or a leading space fails, and so do infinities and NaN.
bool number(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && std::isfinite(out);
}

bool seconds(std::string_view s, float& out) {
    double v = 0;
    if (!number(s, v) || v < 0 || v > 3600) return false;
    out = static_cast<float>(v);
    return true;
}

// May leave `p` half changed when it returns false, for example with latencyMin set and latencyMax
// bad; parse then discards the policy.
bool apply(AdPolicy& p, std::string_view key, std::string_view value) {
    double v = 0;
    if (key == "fill") {
        if (!number(value, v) || v < 0 || v > 1) return false;
        p.fill = v;
        return true;
    }
    if (key == "latency") {
        const std::size_t dash = value.find('-');
        // A single number fixes the latency: "2" sets both ends to 2, while "0.5-2" gives a range
        // and "3-1" is refused.
        if (dash == std::string_view::npos) {
            if (!seconds(value, p.latencyMin)) return false;
            p.latencyMax = p.latencyMin;
            return true;
        }
        return seconds(value.substr(0, dash), p.latencyMin) &&
               seconds(value.substr(dash + 1), p.latencyMax) && p.latencyMin <= p.latencyMax;
    }
    if (key == "error" || key == "seed") {
        // Only whole numbers that fit 32 unsigned bits pass; an error above the int maximum is
        // then capped to it, so 4294967295 is stored as 2147483647.
        if (!number(value, v) || v < 0 || v > 4294967295.0 || v != std::floor(v)) return false;
        if (key == "error")
            p.error = static_cast<int>(std::min(v, 2147483647.0));
        else
            p.seed = static_cast<std::uint32_t>(v);
        return true;
    }
    if (key == "close") return seconds(value, p.closeAfter);
    if (key == "video") return seconds(value, p.videoSeconds);
    return false;
}

} // namespace

std::optional<AdPolicy> AdPolicy::parse(std::string_view text, int code, std::string* problem) {
    AdPolicy p;
    const std::string own = std::to_string(code) + ".";
    while (!text.empty()) {
        // For the last item there is no comma, so the end of the text stands in for it and the
        // loop finishes.
        const std::size_t comma = std::min(text.find(','), text.size());
        std::string_view item = text.substr(0, comma);
        text.remove_prefix(std::min(comma + 1, text.size()));
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.empty()) continue;
        if (item == "always") {
            p.fill = 1;
            p.latencyMin = p.latencyMax = 0;
            continue;
        }
        // Latency is left alone, so the failure still arrives after the usual wait.
        if (item == "never") {
            p.fill = 0;
            continue;
        }
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            if (problem) *problem = "'" + std::string(item) + "' is not key=value";
            return std::nullopt;
        }
        std::string_view key = item.substr(0, eq);
        const std::size_t dot = key.find('.');
        if (dot != std::string_view::npos) {
            double other = 0;
            if (!number(key.substr(0, dot), other)) {
                if (problem) *problem = "'" + std::string(key) + "' names no network";
                return std::nullopt;
            }
            // Order decides, not the prefix: for network 2, "fill=1,2.fill=0" ends at 0, but
            // "2.fill=0,fill=1" ends at 1. The prefix is compared as text, so "02." does not match
            // code 2.
            if (key.substr(0, dot + 1) != own) {
                // another network's key: checked, not applied
                AdPolicy scratch;
                if (!apply(scratch, key.substr(dot + 1), item.substr(eq + 1))) {
                    if (problem) *problem = "bad value in '" + std::string(item) + "'";
                    return std::nullopt;
                }
                continue;
            }
            key.remove_prefix(dot + 1);
        }
        if (!apply(p, key, item.substr(eq + 1))) {
            if (problem) *problem = "bad key or value in '" + std::string(item) + "'";
            return std::nullopt;
        }
    }
    return p;
}

AdPolicy AdPolicy::forNetwork(int code) {
    const std::string text = Settings::getString("ads");
    std::string problem;
    // An empty setting has no items and yields the defaults without a warning.
    if (auto p = parse(text, code, &problem)) return *p;
    Log::warn("Setting ads '" + text + "': " + problem + "; using the built-in ad policy");
    return AdPolicy{};
}

} // namespace mk
