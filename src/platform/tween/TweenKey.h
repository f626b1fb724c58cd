#pragma once
#include <optional>
#include <string_view>

namespace mk {

/// The argument keys a tween understands.
enum class TweenKey {
    x,
    y,
    z,
    position,
    scale,
    rotation,
    path,
    from,
    to,
    alpha,
    includeChildren,
    time,
    delay,
    isLocal,
    easeType,
    loopType,
    onStart,
    onStartTarget,
    onStartParams,
    onUpdate,
    onUpdateTarget,
    onComplete,
    onCompleteTarget,
    onCompleteParams,
    ignoreTimeScale,
    name,
};

/// The key by its quoted name ("time", "oncompletetarget", ...), ignoring case; none if unknown.
std::optional<TweenKey> tweenKeyFromName(std::string_view name);
/// The quoted name of a key, all lower case.
std::string_view tweenKeyName(TweenKey key);
/// Key names compare without regard to case ("X" is "x").
bool tweenKeyEquals(std::string_view a, std::string_view b);

} // namespace mk
