/*
 * Maps a progress value to an eased one and converts eases to and from their names. Evaluation
 * settles both ends and the two special eases first, then uses the enum position to pick a base
 * curve and how to mirror it. The enum, the curve table and the name table must therefore keep the
 * same order.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/tween/CaseInsensitive.h"

namespace mk::easing {

namespace {

constexpr float kPi = math::kPi;

// Each family is written once as its "in" curve; "out" and "in-out" are mirrored from it.
float inSine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float inQuad(float t) {
    return t * t;
}
float inCubic(float t) {
    return t * t * t;
}
float inQuart(float t) {
    return t * t * t * t;
}
float inQuint(float t) {
    return t * t * t * t * t;
}
float inExpo(float t) {
    // At zero the power would give 2^-10, about 0.001, so the start is pinned.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float inCirc(float t) {
    return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}
float inBack(float t) {
    constexpr float kOvershoot = 1.70158f;
    // Negative until t reaches about 0.63, which is the pull back before the rise.
    return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}
// Four parabolas meet at height 1: the span squared equals the strength, so the first reaches 1 at
// t = 1/2.75. The second has half-width 0.5/2.75, adding 0.25 to its floor of 0.75.
float outBounce(float t) {
    constexpr float kStrength = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kStrength * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kStrength * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kStrength * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kStrength * t * t + 0.984375f;
}
float inBounce(float t) {
    return 1.0f - outBounce(1.0f - t);
}
float inElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

// A fast rise that overshoots by about a fifth, dips once and settles; the (1 - t)^3
// envelope pins both ends.
float spring(float t) {
    float rest = 1.0f - t;
    return 1.0f - rest * rest * rest * std::cos(2.5f * kPi * t);
}

using Curve = float (*)(float);
constexpr std::array<Curve, 10> kFamilies = {inSine, inQuad, inCubic, inQuart,  inQuint,
                                             inExpo, inCirc, inBack,  inBounce, inElastic};
constexpr int kFirstFamily = static_cast<int>(Ease::easeInSine);
static_assert(kFirstFamily + 3 * static_cast<int>(kFamilies.size()) == kCount, "one family per three eases");

// In the order of the enum.
constexpr std::array<std::string_view, kCount> kNames = {
    "linear",         "spring",          "easeInSine",   "easeOutSine",   "easeInOutSine",   "easeInQuad",
    "easeOutQuad",    "easeInOutQuad",   "easeInCubic",  "easeOutCubic",  "easeInOutCubic",  "easeInQuart",
    "easeOutQuart",   "easeInOutQuart",  "easeInQuint",  "easeOutQuint",  "easeInOutQuint",  "easeInExpo",
    "easeOutExpo",    "easeInOutExpo",   "easeInCirc",   "easeOutCirc",   "easeInOutCirc",   "easeInBack",
    "easeOutBack",    "easeInOutBack",   "easeInBounce", "easeOutBounce", "easeInOutBounce", "easeInElastic",
    "easeOutElastic", "easeInOutElastic"};

} // namespace

float evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f; // also catches NaN
    if (t >= 1.0f) return 1.0f;
    int index = static_cast<int>(ease);
    if (ease == Ease::spring) return spring(t);
    if (index < kFirstFamily || index >= kCount) return t;
    // Families take three slots each, in, out, in-out: offset 4 gives 4 / 3 = 1, inQuad, and 4 % 3
    // = 1, its out form, so t = 0.25 yields 1 - 0.75^2 = 0.4375.
    Curve in = kFamilies[static_cast<std::size_t>((index - kFirstFamily) / 3)];
    switch ((index - kFirstFamily) % 3) {
    case 0:
        return in(t);
    case 1:
        return 1.0f - in(1.0f - t);
    default:
        // Each half runs the curve at double speed and half height, so both meet at 0.5.
        return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
    }
}

std::optional<Ease> fromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (detail::equalsIgnoringCase(kNames[static_cast<std::size_t>(i)], name))
            return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view nameOf(Ease ease) {
    int i = static_cast<int>(ease);
    // An out-of-range value is named linear because evaluate also treats it as linear.
    if (i < 0 || i >= kCount) return "linear";
    return kNames[static_cast<std::size_t>(i)];
}

} // namespace mk::easing
