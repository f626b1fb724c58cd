/*
 * Maps tween keys to their quoted names and back through one table indexed by the enum's value.
 * Lookup by name scans the table with the same case-blind comparison that argument lists use for
 * their keys, so both agree on what counts as the same key.
 */
#include "platform/tween/TweenKey.h"

#include <array>

#include "platform/tween/CaseInsensitive.h"

namespace mk {

namespace {
// In the order of the enum.
constexpr std::array<std::string_view, 26> kKeyNames = {"x",
                                                        "y",
                                                        "z",
                                                        "position",
                                                        "scale",
                                                        "rotation",
                                                        "path",
                                                        "from",
                                                        "to",
                                                        "alpha",
                                                        "includechildren",
                                                        "time",
                                                        "delay",
                                                        "islocal",
                                                        "easetype",
                                                        "looptype",
                                                        "onstart",
                                                        "onstarttarget",
                                                        "onstartparams",
                                                        "onupdate",
                                                        "onupdatetarget",
                                                        "oncomplete",
                                                        "oncompletetarget",
                                                        "oncompleteparams",
                                                        "ignoretimescale",
                                                        "name"};
// This checks the count only, with name as the last enumerator: 25 + 1 = 26. Two swapped entries
// would still compile and make keys resolve to each other, so a new key must go at the same place
// in both lists.
static_assert(kKeyNames.size() == static_cast<std::size_t>(TweenKey::name) + 1);
} // namespace

bool tweenKeyEquals(std::string_view a, std::string_view b) {
    return detail::equalsIgnoringCase(a, b);
}

std::optional<TweenKey> tweenKeyFromName(std::string_view name) {
    // The index of the match is the enum value: "TIME" matches entry 11, which is TweenKey::time.
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (tweenKeyEquals(kKeyNames[i], name)) return static_cast<TweenKey>(i);
    return std::nullopt;
}

std::string_view tweenKeyName(TweenKey key) {
    // There is no range check, so the key must be a declared enumerator. The view refers to a
    // string literal and stays valid for the whole run.
    return kKeyNames[static_cast<std::size_t>(key)];
}

} // namespace mk
