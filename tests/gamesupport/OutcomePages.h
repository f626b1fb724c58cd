#pragma once
#include <array>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Sprite.h"

namespace mk {
class Animator;
class Image;
class InGameUIManager;
class LevelCompletePage;
class LevelFailPage;
class LoadingPage;
class PausePage;
class Text;
class UIcontrol;
class UpdateMyCoins;
} // namespace mk

namespace mk::test {

/// The pages of a level scene, closed, on a canvas of their own: the level complete page
/// (three stars, level label, background animator with the triggers "Random1" and
/// "Random2", a hidden coin template under "Coins", the upgrade button), the level fail
/// page (five life slots, each with a heart child; sprites "LifeLeft"/"LifeLost" and
/// "HeartLeft"/"HeartLost"), the loading page, the pause page, the page registry, and a
/// coin counter label (the coins' target) 10 units right of and 4 above the template.
struct OutcomePages {
    LevelCompletePage* complete = nullptr;
    std::array<GameObject*, 3> stars{};
    Text* levelNo = nullptr;
    Animator* background = nullptr;
    GameObject* coinImage = nullptr;
    GameObject* upgradeButton = nullptr;
    LevelFailPage* fail = nullptr;
    std::vector<Image*> lifeSlots;
    std::vector<Image*> hearts;
    Sprite lifeLeft, lifeLost, heartLeft, heartLost;
    LoadingPage* loading = nullptr;
    PausePage* pause = nullptr;
    InGameUIManager* registry = nullptr;
    UpdateMyCoins* coinCounter = nullptr;
    Text* coinText = nullptr;

    /// Builds it all in one construction scope.
    static OutcomePages build(World& world);
    /// Hands the outcome pages and the loading overlay to a level controller.
    void wireTo(UIcontrol& control) const;
};

} // namespace mk::test
