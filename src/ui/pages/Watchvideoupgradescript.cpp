/*
 * Picks a locked gun, shows it in the layout whose turn it is, and unlocks it once a reward video
 * has been watched. Open stores the pick in _val, and the video button reads it from there.
 * Popuptype names the layout and is saved in preferences, so the rotation carries on in later
 * scenes. While the popup is active, onLateUpdate counts time and brings in the claim buttons;
 * Closebuttonfunction ends the offer, whether by the close button or after a reward.
 */
#include "ui/pages/Watchvideoupgradescript.h"

#include <string>

#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "ui/pages/UpgradePage.h"

namespace mk {

Ref<Watchvideoupgradescript> Watchvideoupgradescript::Obj;
const std::string Watchvideoupgradescript::kPopupKey = "Watchvideoupgradepopup";
// Entry i here goes with entry i of the three arrays below: "KAR 98" has 35, 120 and 30.
const std::array<const char*, 3> Watchvideoupgradescript::Gunnames = {"KAR 98", "DMR", "AWM SNIPER 4.7"};
const std::array<int, 3> Watchvideoupgradescript::GunFireRateVal = {35, 45, 65};
const std::array<int, 3> Watchvideoupgradescript::GunRangeVal = {120, 145, 180};
const std::array<int, 3> Watchvideoupgradescript::GunmagazineVal = {30, 40, 60};

MK_STATIC_RESET {
    Watchvideoupgradescript::Obj = nullptr;
}

MK_METHODS(Watchvideoupgradescript, MK_METHOD(Watchvideoupgradescript, EnableWatchvideoupgradepopup),
           MK_METHOD(Watchvideoupgradescript, EnableAllcalimsbuttons),
           MK_METHOD(Watchvideoupgradescript, Closebuttonfunction),
           MK_METHOD(Watchvideoupgradescript, WatchvideoUpgradebuttonfunction))

namespace {
// An index out of range and an empty reference both give null, so callers need one test.
template <class T> T* at(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get()
                                                               : nullptr;
}
} // namespace

void Watchvideoupgradescript::onCreate() {
    Obj = this;
    Popuptype = Prefs::getInt(kPopupKey, 0);
    // The stored number may not fit this scene's layouts: a stored 3 with three layouts falls back
    // to 0.
    if (Popuptype < 0 || static_cast<std::size_t>(Popuptype) >= Rewardpopuptypes.size()) Popuptype = 0;
    for (const Ref<GameObject>& layout : Rewardpopuptypes)
        if (GameObject* l = layout.get()) l->setActive(false);
    // Comes after Obj is set, so the hidden popup can still be reached and opened.
    gameObject()->setActive(false);
}

// The gun is chosen before anything is shown, so a false return leaves the popup as it was. The
// type None has no list and ends the same way.
bool Watchvideoupgradescript::Open(Watchvideopopuptype type) {
    _val = -1;
    const std::vector<int>* list = type == Watchvideopopuptype::Levelcompeltebased ? &_iLCItems
                                   : type == Watchvideopopuptype::Sessionbased     ? &_iSessionBasedItems
                                                                                   : nullptr;
    if (!list) return false;
    // Takes the first match in list order: with 10, 11, 14 and gun 10 unlocked, gun 11 is offered.
    // Only the stored text "Lock" qualifies, which is stricter than UpgradePage::isUnlocked, where
    // any text but "Unlock" means locked.
    for (int gun : *list)
        if (gun >= 0 && static_cast<std::size_t>(gun) < StoreManager::GunUnlock.size() &&
            Prefs::getString(StoreManager::GunUnlock[static_cast<std::size_t>(gun)]) == "Lock") {
            _val = gun;
            break;
        }
    if (_val < 0) return false;
    if (Image* picture = at(Allgunimagesinpopup, Popuptype)) {
        if (static_cast<std::size_t>(_val) < Allweaponsimgs.size())
            picture->setSprite(Allweaponsimgs[static_cast<std::size_t>(_val)]);
        picture->setNativeSize();
    }

    Page::Open();
    for (const Ref<GameObject>& layout : Rewardpopuptypes)
        if (GameObject* l = layout.get()) l->setActive(false);
    if (GameObject* layout = at(Rewardpopuptypes, Popuptype)) {
        layout->setActive(true);
        // The resting place has to be set first, because moveFrom slides from y 1000 back to where
        // the layout stands.
        layout->transform()->setLocalPosition({1, 1, 1});
        // Must stay ahead of moveFrom; after it, the new slide would be stopped too.
        Tween::stopAll();
        Tween::moveFrom(layout,
                        {{"y", 1000.0f}, {"islocal", true}, {"time", 0.4f}, {"easetype", Ease::spring}});
    }
    for (const Ref<GameObject>& button : Allclaimsbuttons)
        if (GameObject* b = button.get()) b->setActive(false);

    const int layouts = static_cast<int>(Rewardpopuptypes.size());
    // Moves on only after the current layout is shown, so from here Popuptype names the next one.
    // With three layouts, 2 is followed by 0; the test for none avoids a remainder by zero.
    Popuptype = layouts > 0 ? (Popuptype + 1) % layouts : 0;
    Prefs::setInt(kPopupKey, Popuptype);
    if (AdManager* ad = AdManager::instance.get()) ad->Sessionpopupopened = true;
    Popupopened = true;
    return true;
}

// Runs only while the popup is active; the count is not reset at an opening.
void Watchvideoupgradescript::onLateUpdate() {
    timervalue += Time::deltaTime();
    if (timervalue < kButtonsAfter) return;
    EnableAllcalimsbuttons();
    // The count starts over, so the call above repeats every 5 s while the popup stays active.
    timervalue = 0;
}

void Watchvideoupgradescript::EnableWatchvideoupgradepopup() {
    Open(Currentpopuptype);
}

// Skips buttons already active, so the repeated calls from onLateUpdate do not reset their scale.
void Watchvideoupgradescript::EnableAllcalimsbuttons() {
    for (const Ref<GameObject>& button : Allclaimsbuttons)
        if (GameObject* b = button.get(); b && !b->activeSelf()) {
            b->setActive(true);
            b->transform()->setLocalScale({1, 1, 1});
        }
}

void Watchvideoupgradescript::Closebuttonfunction() {
    // The popup closes whether or not the ad manager has the method; a failed call is only logged.
    if (AdManager* ad = AdManager::instance.get())
        if (!ad->callByName("UpgradeUnlockPopupCheckDone"))
            Log::info("The ad manager has no UpgradeUnlockPopupCheckDone yet");
    Popupopened = false;
    Page::Close();
}

void Watchvideoupgradescript::WatchvideoUpgradebuttonfunction() {
    AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    Ref<Watchvideoupgradescript> self = this;
    // Copied at the press, since another Open may change _val before the video ends.
    const int gun = _val;
    ad->ShowRewardVideoWithCallback([self, gun](bool rewarded) {
        // Without a reward the popup stays open and the gun stays locked.
        if (!rewarded || gun < 0) return;
        UpgradePage::UnlockGun(gun);
        playercontroller::Gunindexvalue = gun;
        // Only closing needs the popup; the unlock and the held gun are already set if it has
        // gone.
        if (Watchvideoupgradescript* popup = self.get()) popup->Closebuttonfunction();
    });
}

} // namespace mk
