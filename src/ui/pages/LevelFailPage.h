#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "ui/pages/Page.h"

namespace mk {

class GameObject;
class Image;

/// The level fail page: costs a life each time it opens, shows the life slots and offers
/// coins for a reward video. Its other buttons belong to the level controller.
class LevelFailPage : public Page {
    MK_COMPONENT(LevelFailPage, Page)
public:
    /// Life slot images; the first child image of each holds its heart.
    std::vector<Ref<Image>> LiveImages;
    /// Slot backgrounds: [0] a remaining life, [1] a lost one.
    std::vector<Sprite> LiveBgs;
    /// Hearts: [0] remaining, [1] lost.
    std::vector<Sprite> HeartImages;
    /// Lives of this run, not saved; may go below zero.
    static int TotalLives;
    Ref<GameObject> CoinImage;
    Ref<GameObject> Coinposi;
    std::vector<Ref<GameObject>> CoinsList;
    float TimeToTravel = 0;
    int index = 0;

    /// Paints the life slots the first time the page shows.
    void onStart() override;
    /// Costs a life, opens the page and reports it.
    void Open() override;
    /// Paints the slots for TotalLives (only when the page first becomes active).
    void showRemainingLives();
    /// A reward video worth 1000 coins and a coin burst; nothing without the ad manager.
    void WatchVideoToGetCoins();
    /// Coins fly into the counter.
    void ShowCoinAnimEffect();
    /// End of the burst: the coins shrink to nothing.
    void AfterTweenEnd();
    /// Shows the level's loading page, then loads the scene named "Menu".
    void Next();
};

} // namespace mk
