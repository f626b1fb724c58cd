#pragma once
#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace mk {

class Behaviour;
class GameObject;

/// The flight of coin images into the coin counter, shared by the outcome pages and the
/// upgrade page; each page keeps its own coin fields and picks a style.
class CoinBurst {
public:
    struct Style {
        Vec2 dxRange; ///< spread of the clones around the template, world units
        Vec2 dyRange;
        float cloneScale;   ///< local scale of each clone
        float travelFactor; ///< seconds of travel per unit of distance, before the multiplier
        float timeMultiplier;
        bool changeZ;   ///< flatten the path onto z = -1
        float endDelay; ///< seconds until the page's "AfterTweenEnd"
    };
    static const Style kOutcomePage;
    static const Style kUpgradePage;
    static constexpr int kCoins = 30;

    /// The three points of one coin's curved path: start, a dip below it, the target.
    static std::array<Vec3, 3> Path(Vec3 initialPos, Vec3 targetPos, bool ChangeZ);

    /// Clears `coins`, sends kCoins clones of `coinImage` along their paths to `target`,
    /// schedules `page`'s "AfterTweenEnd" after the style's end delay and lets the coin
    /// counter count up. `timeToTravel` holds the last coin's travel factor. Without a
    /// template or target it only logs.
    static void play(Behaviour& page, const Style& style, const Ref<GameObject>& coinImage,
                     const Ref<GameObject>& target, std::vector<Ref<GameObject>>& coins, float& timeToTravel);
    /// Scales every clone of the last burst to zero.
    static void shrink(const std::vector<Ref<GameObject>>& coins);
};

} // namespace mk
