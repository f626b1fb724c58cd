/*
 * Picks one follow button to show from a saved turn and four saved used flags, and hides the
 * others. Enabling the object runs Open, which writes the coin labels and makes the pick; each
 * click calls the ad manager and then picks again. The used flags are only read here, so a network
 * whose flag stays "false" comes round again.
 */
#include "ads/engagement/SocialBtnsController.h"

#include <string>

#include "ads/core/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Text.h"

namespace mk {

Ref<SocialBtnsController> SocialBtnsController::instance;

MK_STATIC_RESET {
    SocialBtnsController::instance = nullptr;
}

MK_METHODS(SocialBtnsController, MK_METHOD(SocialBtnsController, Open),
           MK_METHOD(SocialBtnsController, Close), MK_METHOD(SocialBtnsController, FacebookBtnClick),
           MK_METHOD(SocialBtnsController, YoutubeBtnClick), MK_METHOD(SocialBtnsController, TwitterBtnClick),
           MK_METHOD(SocialBtnsController, InstagramBtnClick))

namespace {

// Saved under exactly this spelling; another one would lose the player's turn.
const char* const kTurnKey = "ScocialBtnType";
// The order is shared with the buttons array in GetBtnDisplay and with BtnType, so all three
// change together.
const char* const kUsedKeys[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

} // namespace

void SocialBtnsController::onCreate() {
    instance = this;
}

void SocialBtnsController::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void SocialBtnsController::onEnable() {
    Open();
}

void SocialBtnsController::Open() {
    // on an inactive controller this enables it, which opens it once before this call goes on
    gameObject()->setActive(true);
    setText(FBCoinsTxt, std::to_string(FBRewardCoins));
    setText(YoutubeCoinsTxt, std::to_string(YoutubeRewardCoins));
    setText(TwitterCoinsTxt, std::to_string(TwitterRewardCoins));
    setText(InstagramCoinsTxt, std::to_string(InstagramRewardCoins));
    BtnType = Prefs::getInt(kTurnKey, 0);
    hideAllBtns();
    GetBtnDisplay();
}

void SocialBtnsController::Close() {
    gameObject()->setActive(false);
}

void SocialBtnsController::hideAllBtns() {
    for (const Ref<GameObject>* b : {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn})
        if (GameObject* go = b->get()) go->setActive(false);
}

void SocialBtnsController::GetBtnDisplay() {
    hideAllBtns();
    IsFoundPossibility = false;
    bool anyLeft = false;
    // Only the text "false", also the default for a missing key, counts as not used. With none
    // left, every button stays hidden and the saved turn is untouched.
    for (const char* key : kUsedKeys) anyLeft = anyLeft || Prefs::getString(key, "false") == "false";
    if (!anyLeft) return;
    int p = Prefs::getInt(kTurnKey, 0);
    if (p < 0 || p > 3) p = 0; // past the last network the turn starts again
    const Ref<GameObject>* buttons[4] = {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn};
    for (int i = 0; i < 4 && !IsFoundPossibility; ++i) {
        // Wraps round so that each network is tried once from the turn on. With turn 2, Twitter
        // used and Instagram not, n is 2, then 3: Instagram shows and 4 is saved, which the next
        // call reads as 0.
        const int n = (p + i) % 4;
        if (Prefs::getString(kUsedKeys[n], "false") != "false") continue;
        if (GameObject* go = buttons[n]->get()) go->setActive(true);
        BtnType = n;
        Prefs::setInt(kTurnKey, n + 1);
        IsFoundPossibility = true;
    }
}

void SocialBtnsController::FacebookBtnClick() {
    followed(&AdManager::FBLike, FBRewardCoins);
}

void SocialBtnsController::YoutubeBtnClick() {
    followed(&AdManager::YoutubeSubscribe, YoutubeRewardCoins);
}

void SocialBtnsController::TwitterBtnClick() {
    followed(&AdManager::TwitterFollow, TwitterRewardCoins);
}

void SocialBtnsController::InstagramBtnClick() {
    followed(&AdManager::InstagramFollow, InstagramRewardCoins);
}

void SocialBtnsController::followed(void (AdManager::*follow)(int), int coins) {
    // The member pointer lets the four click methods share one path; the pick moves on even with
    // no ad manager.
    if (AdManager* ad = AdManager::instance.get()) (ad->*follow)(coins);
    GetBtnDisplay();
}

} // namespace mk
