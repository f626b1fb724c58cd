#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenArgs.h"
#include "platform/tween/TweenCallback.h"

namespace mk {

/// What a tween drives.
enum class TweenKind : std::uint8_t { value, move, path, scale, rotate, fade };

/// The shape of a value tween's from/to.
enum class TweenValueShape : std::uint8_t { number, vec2, vec3, colour };

/// A tween's arguments after reading: every key checked, defaults filled in.
struct TweenSettings {
    static constexpr std::uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7;

    TweenKind kind = TweenKind::value;
    /// Starts at the given value and returns to the object's own.
    bool from = false;
    /// Which of x, y, z the tween sets (move, scale, rotate).
    std::uint8_t axes = 0;
    Vec3 target{};
    std::vector<Vec3> path;
    float alpha = 0;
    bool includeChildren = true;
    TweenValueShape shape = TweenValueShape::number;
    std::array<float, 4> fromLanes{};
    std::array<float, 4> toLanes{};

    float time = 1;
    float delay = 0;
    Ease ease = Ease::easeOutExpo;
    LoopType loop = LoopType::none;
    bool local = false;
    bool ignoreTimeScale = false;
    std::string name;
    TweenCallback onStart, onUpdate, onComplete;

    /// Reads `args` for an operation; every unknown key or wrong-typed value is logged
    /// (naming `operation` and `objectName`) and left out.
    static TweenSettings read(TweenKind kind, bool from, const TweenArgs& args, std::string_view operation,
                              std::string_view objectName);
};

} // namespace mk
