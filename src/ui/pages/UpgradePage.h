#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "ui/pages/Page.h"

namespace mk {

class GameObject;
class Text;
class UpdateMyCoins;

/// The gun upgrade page: a carousel of the guns with their four ratings and one action
/// button that plays with the shown gun, buys it for coins or unlocks it with a reward
/// video; coins for reward videos; the free gun after level 12.
class UpgradePage : public Page {
    MK_COMPONENT(UpgradePage, Page)
public:
    static Ref<UpgradePage> instance;
    /// The gun display objects, index = gun number.
    std::vector<Ref<GameObject>> AllUpgrades;
    Ref<Text> PlayText;
    /// The gun shown.
    int Index = 0;
    int LevelUnlockCount = 0;
    static int PageOpenCount;
    /// Where a gun slides in from, for next and for previous.
    Ref<Transform> LeftPosi;
    Ref<Transform> RightPosi;
    Ref<Text> Accuracy;
    Ref<Text> ReloadTime;
    Ref<Text> Range;
    Ref<Text> Power;
    /// Ratings per gun, set by the scene.
    std::vector<int> AccuracyVal;
    std::vector<int> ReloadVal;
    std::vector<int> RangeVal;
    std::vector<int> powerVals;
    /// Resting world positions of the gun objects, in gun order.
    std::vector<Vec3> GunInitPosi;
    /// Coin icon shown beside a coin price.
    Ref<GameObject> CoinImg;
    Ref<UpdateMyCoins> Currentavailablecoins;
    /// The coins the next coin video pays; its parent is the coin video button.
    Ref<Text> WatchVideoCoinText;
    Ref<GameObject> CoinImage;
    Ref<GameObject> Coinposi;
    std::vector<Ref<GameObject>> CoinsList;
    float TimeToTravel = 0;
    int index = 0;
    /// The next coin video pays 1000 times this.
    int WatchVideoCoinAmount = 1;
    /// Coin videos watched in the current cycle of three.
    static int WatchVideoWatchCount;
    /// Guns unlocked only by a reward video, never sold for coins.
    std::vector<int> GununlockWithVideoList{1, 5};
    /// A gun is sliding in; next and previous wait for it.
    bool isgunMoving = false;
    // Swipe state; no input feeds it, guns change by the buttons.
    Vec2 initPos{}, FinalPos{};
    bool fingerDown = false, fingerUp = false, detectSwipeOnlyAfterRelease = false;
    float SWIPE_THRESHOLD = 20;
    /// The free-gun popup.
    Ref<GameObject> Unlockpopup;
    /// A padlock on each gun's display, in gun order: shown while the gun is not the player's.
    std::vector<Ref<GameObject>> GunLocks;

    void onCreate() override;
    /// Opens on the highest unlocked gun, resets the coin video offer, shows the free-gun
    /// popup when the level asked for it and reports the page.
    void Open() override;
    /// Hides the page and the shown gun.
    void Close() override;
    void Next();
    void Prev();
    /// The slide is over: next and previous work again.
    void ActivateSwipe();
    /// The action button's label for the shown gun.
    void AssignLocks();
    /// The action button: play with an unlocked gun, buy a coin gun, or watch a video for a video gun.
    void ShowLevelSelection();
    /// A reward video for coins.
    void WatchVideoToGetCoins();
    /// Pays the coin video and moves the cycle on.
    void AddCoins();
    void ShowCoinAnimEffect();
    void AfterTweenEnd();
    /// The free-gun popup's button: gun 3 is unlocked and shown.
    void Unlockfreeweaponnow();
    /// Stores "Unlock" for gun `Index`.
    static void UnlockGun(int Index);
    static bool isUnlocked(int Index);

private:
    void showGun(int g, bool fromLeft);
    void hideGuns();
    bool isVideoGun(int g) const;
    void refreshCoins();
    static constexpr int kCoinVideosPerCycle = 3;
    std::array<std::string, 20> UpgradeLocks;
};

} // namespace mk
