#pragma once
#include <optional>
#include <string_view>

namespace mk {

/// How a tween's progress is shaped over its time. Every curve starts at exactly 0 and
/// ends at exactly 1; spring, back and elastic overshoot on the way.
enum class Ease {
    linear,
    spring,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
};

namespace easing {

inline constexpr int kCount = static_cast<int>(Ease::easeInOutElastic) + 1;

/// Shaped progress for t in [0, 1] (clamped); 0 at 0 and exactly 1 at 1.
float evaluate(Ease ease, float t);
/// The ease by its name ("linear", "spring", "easeInOutCubic"; case does not matter).
std::optional<Ease> fromName(std::string_view name);
/// The name fromName reads back.
std::string_view nameOf(Ease ease);

} // namespace easing
} // namespace mk
