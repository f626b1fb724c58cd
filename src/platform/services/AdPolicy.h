#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mk {

/// How a sandbox ad network behaves: how often a load fills, how long it takes, what it
/// reports when it does not fill, and how long its ads stay on screen. Written as
/// comma-separated key=value pairs; a key prefixed with a network code ("2.fill=0") holds
/// for that network only:
///   fill=0..1  latency=S or S-S  error=N  seed=N  close=S  video=S
/// "always" fills at once; "never" never fills.
struct AdPolicy {
    double fill = 1;
    float latencyMin = 0.5f;
    float latencyMax = 2.0f;
    int error = 3;
    std::uint32_t seed = 1;
    /// Seconds before the close button shows.
    float closeAfter = 3;
    /// Seconds a rewarded video runs before it grants its reward.
    float videoSeconds = 5;

    /// The policy of network `code` from `text`; nullopt with `problem` set when malformed.
    static std::optional<AdPolicy> parse(std::string_view text, int code, std::string* problem = nullptr);
    /// The policy of network `code` from the "ads" setting; a malformed one is logged and
    /// the built-in policy holds.
    static AdPolicy forNetwork(int code);
};

} // namespace mk
