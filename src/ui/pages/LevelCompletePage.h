#pragma once
#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/pages/Page.h"

namespace mk {

class Animator;
class GameObject;
class Text;

/// The level complete page: shows the stars, saves the unlock and the stars of the level
/// and flies coins into the counter. Its buttons belong to the level controller.
class LevelCompletePage : public Page {
    MK_COMPONENT(LevelCompletePage, Page)
public:
    std::array<Ref<GameObject>, 3> Stars;
    /// Scene decoration; the page leaves it alone.
    Ref<GameObject> Effect;
    /// Receives the triggers "Random1" and "Random2".
    Ref<Animator> BgAnim;
    /// The next background trigger, 1 or 2 (program lifetime).
    static int RandNo;
    Ref<Text> LevelNo;
    /// Hidden template of the burst; the clones go under its parent.
    Ref<GameObject> CoinImage;
    /// Where the coins arrive.
    Ref<GameObject> Coinposi;
    /// Hidden while the coins fly.
    Ref<GameObject> Upgradeweapon;
    std::vector<Ref<GameObject>> CoinsList;
    float TimeToTravel = 0;
    int index = 0;

    /// Also sends the background a trigger 2 s after the page first shows.
    void onStart() override;
    /// Opens the page, unlocks the next level, records the stars and reports the page.
    void Open() override;
    /// Coins fly into the counter; the upgrade button comes back when they are in.
    void ShowCoinAnimEffect();
    /// End of the burst: the coins shrink to nothing and the upgrade button shows.
    void AfterTweenEnd();
    /// Sends the background "Random" followed by RandNo, then switches RandNo between 1 and 2.
    void RanomTween();
    /// Loads the scene named "Menu".
    void Next();
};

} // namespace mk
