/*
 * Runs the gun carousel and its action button around one piece of state, Index, the gun shown.
 * Whether a gun is owned is not held here but read from preferences through isUnlocked, so each
 * unlocking on the page is followed by AssignLocks to redraw the label and padlocks. Changing the
 * gun means setting Index, then hideGuns, showGun and AssignLocks. Rewards arrive later through ad
 * callbacks, which hold a Ref to the page because it may be gone by then.
 */
#include "ui/pages/UpgradePage.h"

#include <algorithm>
#include <string>

#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "game/session/UpdateMyCoins.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Text.h"
#include "ui/pages/CoinBurst.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/UIManager.h"

namespace mk {

Ref<UpgradePage> UpgradePage::instance;
int UpgradePage::PageOpenCount = 0;
int UpgradePage::WatchVideoWatchCount = 1;

// Repeats the starting values of the definitions above; change both together.
MK_STATIC_RESET {
    UpgradePage::instance = nullptr;
    UpgradePage::PageOpenCount = 0;
    UpgradePage::WatchVideoWatchCount = 1;
}

MK_METHODS(UpgradePage, MK_METHOD(UpgradePage, Next), MK_METHOD(UpgradePage, Prev),
           MK_METHOD(UpgradePage, ActivateSwipe), MK_METHOD(UpgradePage, AssignLocks),
           MK_METHOD(UpgradePage, ShowLevelSelection), MK_METHOD(UpgradePage, WatchVideoToGetCoins),
           MK_METHOD(UpgradePage, AddCoins), MK_METHOD(UpgradePage, ShowCoinAnimEffect),
           MK_METHOD(UpgradePage, AfterTweenEnd), MK_METHOD(UpgradePage, Unlockfreeweaponnow))

namespace {
// A gun without a value in the list gets an empty label, so the rating of the gun shown before
// does not linger.
std::string rating(const std::vector<int>& values, int g) {
    return g >= 0 && static_cast<std::size_t>(g) < values.size()
               ? std::to_string(values[static_cast<std::size_t>(g)])
               : std::string();
}
GameObject* coinVideoButton(const Ref<Text>& label) {
    Transform* parent = label ? label->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}
} // namespace

void UpgradePage::onCreate() {
    UpgradeLocks.fill("Lock");
    UpgradeLocks[0] = "Unlock";
}

// Writes the preference only. It is static, so the level scene's gun offer can use it with no
// upgrade page around; a page on show must call AssignLocks itself.
void UpgradePage::UnlockGun(int Index) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= StoreManager::GunUnlock.size()) {
        Log::warn("No gun " + std::to_string(Index) + " to unlock");
        return;
    }
    Prefs::setString(StoreManager::GunUnlock[static_cast<std::size_t>(Index)], "Unlock");
}

// Only the exact text "Unlock" counts, so any other stored text means locked, as does a number
// outside the list.
bool UpgradePage::isUnlocked(int Index) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= StoreManager::GunUnlock.size()) return false;
    return Prefs::getString(StoreManager::GunUnlock[static_cast<std::size_t>(Index)]) == "Unlock";
}

bool UpgradePage::isVideoGun(int g) const {
    return std::find(GununlockWithVideoList.begin(), GununlockWithVideoList.end(), g) !=
           GununlockWithVideoList.end();
}

void UpgradePage::refreshCoins() {
    if (UpdateMyCoins* counter = Currentavailablecoins.get()) counter->UpdateCoins();
}

void UpgradePage::hideGuns() {
    for (const Ref<GameObject>& g : AllUpgrades) setActive(g, false);
}

// Leaves the other guns as they are, so callers run hideGuns first. A gun with no recorded resting
// position is shown where it stands, without a slide.
void UpgradePage::showGun(int g, bool fromLeft) {
    if (g < 0 || static_cast<std::size_t>(g) >= AllUpgrades.size()) return;
    GameObject* gun = AllUpgrades[static_cast<std::size_t>(g)].get();
    if (!gun) return;
    gun->setActive(true);
    setText(Accuracy, rating(AccuracyVal, g));
    setText(ReloadTime, rating(ReloadVal, g));
    setText(Range, rating(RangeVal, g));
    setText(Power, rating(powerVals, g));
    if (static_cast<std::size_t>(g) >= GunInitPosi.size()) return;
    const Vec3 rest = GunInitPosi[static_cast<std::size_t>(g)];
    // Set before the start marker is looked up, so a gun without a marker still stands in its
    // place.
    gun->transform()->setPosition(rest);
    // Ends a slide still running on this gun, which would otherwise pull against the new one.
    Tween::stop(gun);
    const Transform* from = (fromLeft ? LeftPosi : RightPosi).get();
    if (!from) return;
    gun->transform()->setPosition(from->position());
    Tween::moveTo(gun, {{"position", rest}, {"time", 0.5f}, {"easetype", Ease::easeInSine}});
}

// Resting positions are recorded before showGun runs, because showGun moves a gun to its start
// marker and that spot would be recorded instead. An empty slot gets a zero vector so that
// positions keep matching gun numbers.
void UpgradePage::Open() {
    Page::Open();
    instance = this;
    LevelUnlockCount = 0;
    // Only the payout starts again at 1000; WatchVideoWatchCount is static and keeps its place in
    // the cycle from one opening to the next.
    WatchVideoCoinAmount = 1;
    setText(WatchVideoCoinText, Figure::grouped(1000));
    if (GameObject* button = coinVideoButton(WatchVideoCoinText)) button->setActive(true);
    // Only the first opening's positions are ever used, so later openings add none.
    if (GunInitPosi.size() < AllUpgrades.size())
        for (std::size_t i = GunInitPosi.size(); i < AllUpgrades.size(); ++i)
            GunInitPosi.push_back(AllUpgrades[i] ? AllUpgrades[i]->transform()->position() : Vec3{});
    Index = StoreManager::Gethighestgununlocked();
    hideGuns();
    showGun(Index, true);
    AssignLocks();
    refreshCoins();
    setActive(Unlockpopup, false);
    // The request is used up here, so the popup shows for one opening per request.
    if (UIcontrol::Showfreeunlockgun) {
        setActive(Unlockpopup, true);
        UIcontrol::Showfreeunlockgun = false;
        UIcontrol::Showupgrade = false;
    }
    if (AdManager* ad = AdManager::instance.get())
        ad->RunActions(AdManager::PageType::Upgrade, LevelselectionPage::CurrentLevel, 0);
}

void UpgradePage::Close() {
    // Hiding one gun is enough, since the others were hidden when this one was shown.
    if (Index >= 0 && static_cast<std::size_t>(Index) < AllUpgrades.size())
        setActive(AllUpgrades[static_cast<std::size_t>(Index)], false);
    Page::Close();
}

void UpgradePage::Next() {
    // Stops at the last gun without wrapping: with 6 guns, Index 5 gives 5 + 1 >= 6 and the press
    // is ignored.
    if (isgunMoving || Index + 1 >= static_cast<int>(AllUpgrades.size())) return;
    ++Index;
    hideGuns();
    showGun(Index, true);
    AssignLocks();
    isgunMoving = true;
    // The delay equals the slide time in showGun, so change them together. The method is named by
    // a string, which a rename must follow.
    invoke("ActivateSwipe", 0.5f);
}

void UpgradePage::Prev() {
    if (isgunMoving || Index <= 0) return;
    --Index;
    hideGuns();
    showGun(Index, false);
    AssignLocks();
    isgunMoving = true;
    invoke("ActivateSwipe", 0.5f);
}

void UpgradePage::ActivateSwipe() {
    isgunMoving = false;
}

// Padlocks are redrawn for the whole list, the label only for Index. Ownership is tested first, so
// a video gun that has been unlocked reads "PLAY".
void UpgradePage::AssignLocks() {
    for (std::size_t g = 0; g < GunLocks.size(); ++g)
        setActive(GunLocks[g], !isUnlocked(static_cast<int>(g)));
    if (isUnlocked(Index)) {
        setText(PlayText, "PLAY");
        setActive(CoinImg, false);
    } else if (isVideoGun(Index)) {
        setText(PlayText, "WATCH VIDEO TO\nUNLOCK");
        setActive(CoinImg, false);
    } else {
        // Keeps the price lookup within entries 0 to 19, so an Index of 25 would show the price of
        // gun 19.
        const std::size_t i = static_cast<std::size_t>(std::clamp(Index, 0, 19));
        setText(PlayText, Figure::grouped(StoreManager::GunCost[i]));
        setActive(CoinImg, true);
    }
}

// Tests ownership and then video guns in the same order as AssignLocks, so the press does what the
// label says; a new kind of gun needs a branch in both. Buying only unlocks: playing takes a
// second press.
void UpgradePage::ShowLevelSelection() {
    if (isUnlocked(Index)) {
        playercontroller::Gunindexvalue = Index;
        LoadingPage::Levelname = UIcontrol::levelSceneName(UIcontrol::Levelselected);
        if (UIManager* m = UIManager::Obj.get()) m->ShowLoadingPage();
        return;
    }
    if (Index < 0 || Index >= static_cast<int>(StoreManager::GunCost.size())) return;
    if (!isVideoGun(Index)) {
        // Takes the coins as part of the check, so it must run once per purchase and before the
        // unlock. On false nothing is unlocked.
        if (!StoreManager::CHECK_AND_DEDUCTCOINS(StoreManager::GunCost[static_cast<std::size_t>(Index)]))
            return;
        UnlockGun(Index);
        refreshCoins();
        AssignLocks();
        return;
    }
    AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    Ref<UpgradePage> self = this;
    const int gun = Index; // the gun asked for, whatever is shown when the video ends
    ad->ShowRewardVideoWithCallback([self, gun](bool rewarded) {
        UpgradePage* page = self.get();
        if (!rewarded) return;
        // Needs no page, so the reward is kept even when the page has gone; only the redraw
        // depends on it.
        UnlockGun(gun);
        if (page) page->AssignLocks();
    });
}

void UpgradePage::WatchVideoToGetCoins() {
    AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    Ref<UpgradePage> self = this;
    ad->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (UpgradePage* page = self.get(); page && rewarded) page->AddCoins();
    });
}

// Pays first, then raises the offer. From a fresh cycle the videos pay 1000, 2000 and 3000 while
// the watch count goes 1, 2, 3, 4; at 4 it exceeds kCoinVideosPerCycle, both counters return to 1
// and the button is hidden until the next Open.
void UpgradePage::AddCoins() {
    StoreManager::ADDCOINS(1000 * WatchVideoCoinAmount);
    if (UpdateMyCoins* counter = UpdateMyCoins::Obj.get()) counter->UpdateCoins();
    ShowCoinAnimEffect();
    ++WatchVideoWatchCount;
    ++WatchVideoCoinAmount;
    setText(WatchVideoCoinText, Figure::grouped(1000 * WatchVideoCoinAmount));
    if (WatchVideoWatchCount > kCoinVideosPerCycle) {
        WatchVideoWatchCount = 1;
        WatchVideoCoinAmount = 1;
        if (GameObject* button = coinVideoButton(WatchVideoCoinText)) button->setActive(false);
    }
}

void UpgradePage::ShowCoinAnimEffect() {
    CoinBurst::play(*this, CoinBurst::kUpgradePage, CoinImage, Coinposi, CoinsList, TimeToTravel);
}

// Works on the same CoinsList that ShowCoinAnimEffect hands to the burst.
void UpgradePage::AfterTweenEnd() {
    CoinBurst::shrink(CoinsList);
}

void UpgradePage::Unlockfreeweaponnow() {
    // Index and the stored unlock both come before AssignLocks, which reads them to choose "PLAY"
    // for gun 3.
    Index = 3;
    UnlockGun(3);
    AssignLocks();
    setActive(Unlockpopup, false);
    hideGuns();
    showGun(3, true);
}

} // namespace mk
