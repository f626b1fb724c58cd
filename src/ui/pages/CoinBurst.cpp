/*
 * Scatters clones of a template image around it and tweens each along a bent three-point path to a
 * target. play fills the caller's list and schedules the page's AfterTweenEnd by name; from there
 * the page can hand the same list to shrink, which hides the clones by scale without destroying
 * them. Nothing is kept between bursts except the two constant styles, so the list and the travel
 * time live in the page.
 */
#include "ui/pages/CoinBurst.h"

#include <algorithm>
#include <string>

#include "game/session/StoreManager.h"
#include "game/session/UpdateMyCoins.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/tween/Tween.h"

namespace mk {

// Flight time is distance * travelFactor * timeMultiplier: a coin 10 units from its target takes
// 10 * 0.05 * 5 = 2.5 s in this style and 10 * 0.01 * 2 = 0.2 s in the upgrade style.
const CoinBurst::Style CoinBurst::kOutcomePage{{-1.0f, 0.75f}, {-0.75f, 1.0f}, 1.0f, 0.05f, 5.0f, true, 1.5f};
const CoinBurst::Style CoinBurst::kUpgradePage{{-9.0f, 9.0f}, {-9.0f, 9.0f}, 0.5f, 0.01f, 2.0f, false, 2.5f};

std::array<Vec3, 3> CoinBurst::Path(Vec3 initialPos, Vec3 targetPos, bool ChangeZ) {
    Vec3 start = initialPos;
    Vec3 end = targetPos;
    if (ChangeZ) {
        start.z = -1;
        end.z = -1;
    }
    // The bend lies a twelfth of the way across on the flattened path and halfway otherwise. From
    // (0, 0) to (6, 12) the middle is (0.5, -1) with 12 and (3, -1.5) with 2, where a dip of 6 is
    // clamped.
    const float d = ChangeZ ? 12.0f : 2.0f;
    // The dip is at most 1.5 below the start, and only when the counter sits higher.
    const Vec3 middle{start.x + (end.x - start.x) / d,
                      start.y - math::clamp((end.y - start.y) / d, 0.0f, 1.5f), std::min(start.z, end.z)};
    return {start, middle, end};
}

void CoinBurst::play(Behaviour& page, const Style& style, const Ref<GameObject>& coinImage,
                     const Ref<GameObject>& target, std::vector<Ref<GameObject>>& coins,
                     float& timeToTravel) {
    coins.clear(); // the clones of an earlier burst stay where they are, shrunk
    GameObject* original = coinImage.get();
    GameObject* goal = target.get();
    if (!original || !goal) {
        Log::warn(std::string("Coin burst of ") + page.gameObject()->name() +
                  " has no coin image or no target");
    } else {
        World& world = original->world();
        Transform* parent = original->transform()->parent();
        const Vec3 from = original->transform()->position();
        const Quat rotation = original->transform()->rotation();
        const Vec3 to = goal->transform()->position();
        coins.reserve(kCoins);
        for (int i = 0; i < kCoins; ++i) {
            const Vec3 offset{Random::look().range(style.dxRange.x, style.dxRange.y),
                              Random::look().range(style.dyRange.x, style.dyRange.y), 0};
            GameObject* coin = world.instantiate(*original, from + offset, rotation, parent);
            coin->setActive(true);
            coins.emplace_back(coin);
            coin->transform()->setLocalScale({style.cloneScale, style.cloneScale, style.cloneScale});
            const Vec3 at = coin->transform()->position();
            timeToTravel = Vec3::distance(at, to) * style.travelFactor;
            const std::array<Vec3, 3> path = Path(at, to, style.changeZ);
            Tween::moveTo(coin, {{"path", std::vector<Vec3>(path.begin(), path.end())},
                                 {"time", timeToTravel * style.timeMultiplier},
                                 {"easetype", Ease::linear},
                                 {"oncomplete", "AfterTweenEnd"}});
        }
    }
    // Scheduled even without coins, so whatever the end brings back does come back.
    page.invoke("AfterTweenEnd", style.endDelay);
    // The total is read as the flight starts, so coins credited later are not in this count.
    if (UpdateMyCoins* counter = UpdateMyCoins::Obj.get())
        counter->UpdateCoinsWithTween(StoreManager::GET_COINS());
}

void CoinBurst::shrink(const std::vector<Ref<GameObject>>& coins) {
    for (const Ref<GameObject>& c : coins)
        if (GameObject* coin = c.get()) coin->transform()->setLocalScale({0, 0, 0});
}

} // namespace mk
