/*
 * Runs the daily reward popup, which shows one layout per opening and steps to the next through a
 * saved index. EnableDailyrewardpopup() leads to Open(), which hides the claim buttons;
 * onLateUpdate() then counts three seconds before bringing them in. Popupopened follows enable and
 * disable and gates that count. Both ways of claiming go through pay() and deactivate the popup.
 */
#include "ads/engagement/Dailyrewardscript.h"

#include "ads/core/AdManager.h"
#include "ads/engagement/PopupMotion.h"
#include "game/session/StoreManager.h"
#include "game/session/UpdateMyCoins.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"

namespace mk {

Ref<Dailyrewardscript> Dailyrewardscript::Obj;

MK_STATIC_RESET {
    Dailyrewardscript::Obj = nullptr;
}

MK_METHODS(Dailyrewardscript, MK_METHOD(Dailyrewardscript, EnableDailyrewardpopup),
           MK_METHOD(Dailyrewardscript, Open), MK_METHOD(Dailyrewardscript, EnableAllcalimsbuttons),
           MK_METHOD(Dailyrewardscript, ClaimRewardbuttonfunction),
           MK_METHOD(Dailyrewardscript, Watchvideorewardbuttonfunction))

namespace {
constexpr const char* kLayoutKey = "Dailyrewardpopup";
constexpr float kButtonsAfter = 3.0f;

// Adds to the store before refreshing the counter, which is optional: the coins are granted even
// when no counter exists.
void pay(int coins) {
    StoreManager::ADDCOINS(coins);
    if (UpdateMyCoins* counter = UpdateMyCoins::Obj.get()) counter->UpdateCoins();
}
} // namespace

void Dailyrewardscript::onCreate() {
    Obj = this;
    Popuptype = Prefs::getInt(kLayoutKey, 0);
    // The saved index may not fit the current list: a stored 3 with two layouts falls back to 0.
    if (Popuptype < 0 || Popuptype >= static_cast<int>(Rewardpopuptypes.size())) Popuptype = 0;
    for (const Ref<GameObject>& layout : Rewardpopuptypes) setActive(layout, false);
    gameObject()->setActive(false);
}

void Dailyrewardscript::onDestroy() {
    if (Obj.get() == this) Obj = nullptr;
}

void Dailyrewardscript::onEnable() {
    Popupopened = true;
}

void Dailyrewardscript::onDisable() {
    Popupopened = false;
}

void Dailyrewardscript::EnableDailyrewardpopup() {
    Sessioncount = Prefs::getInt("SessionCount", 0);
    Open();
}

void Dailyrewardscript::Open() {
    gameObject()->setActive(true);
    Log::info("DailyReward popuptype=" + std::to_string(Popuptype));
    const int layouts = static_cast<int>(Rewardpopuptypes.size());
    if (Popuptype < 0 || Popuptype >= layouts) Popuptype = 0;
    for (int i = 0; i < layouts; ++i)
        setActive(Rewardpopuptypes[static_cast<std::size_t>(i)], i == Popuptype);
    if (layouts > 0) PopupMotion::dropIn(Rewardpopuptypes[static_cast<std::size_t>(Popuptype)].get());
    for (const Ref<GameObject>& button : Allclaimsbuttons) setActive(button, false);
    // From here Popuptype names the layout for the next opening, not the one on screen: with three
    // layouts, showing 2 stores 0. The guard keeps an empty list from causing a modulo by zero.
    Popuptype = layouts > 0 ? (Popuptype + 1) % layouts : 0;
    Prefs::setInt(kLayoutKey, Popuptype);
    if (AdManager* ad = AdManager::instance.get()) ad->Sessionpopupopened = true;
}

void Dailyrewardscript::onLateUpdate() {
    if (!Popupopened) return;
    // The count pauses here rather than restarting: with 2 seconds counted, one more is needed
    // once the menu ad flag drops.
    if (const AdManager* ad = AdManager::instance.get(); ad && ad->IsMenuadloaded) return;
    // the popup holds the game's clock, so its wait is counted in unscaled time
    timervalue += Time::unscaledDeltaTime();
    if (timervalue >= kButtonsAfter) {
        EnableAllcalimsbuttons();
        timervalue = 0;
    }
}

void Dailyrewardscript::EnableAllcalimsbuttons() {
    for (const Ref<GameObject>& ref : Allclaimsbuttons) {
        GameObject* button = ref.get();
        // Buttons already up are skipped, so the repeat run every three seconds doesn't replay
        // their motion.
        if (!button || button->activeSelf()) continue;
        button->setActive(true);
        PopupMotion::growIn(button, 0.4f, 0.0f);
    }
}

void Dailyrewardscript::ClaimRewardbuttonfunction() {
    if (!gameObject()->activeSelf()) return; // a second tap in the closing frame
    pay(kClaimCoins);
    gameObject()->setActive(false);
}

void Dailyrewardscript::Watchvideorewardbuttonfunction() {
    AdManager* ad = AdManager::instance.get();
    if (!ad) return;
    Ref<Dailyrewardscript> self = this;
    ad->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (!rewarded) return; // the popup stays for another try or the free coins
        if (Dailyrewardscript* me = self.get()) me->gameObject()->setActive(false);
        // Needs no popup, so a rewarded video is paid even if the popup is gone by now.
        pay(kVideoCoins);
    });
}

} // namespace mk
