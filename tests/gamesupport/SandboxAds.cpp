/*
 * Gives a test sandboxed ads and drives them by running simulated frames. install comes first: it
 * stores the policy and adds whatever ad components the hub lacks. ready then asks the ad manager
 * for a reward video and waits for it, and watch sees a showing card through to its close. Opening
 * the card is left to the test, between ready and watch.
 */
#include "gamesupport/SandboxAds.h"

#include "ads/core/AdManager.h"
#include "ads/core/AllAdsHandler.h"
#include "ads/core/FacebookAdHandler.h"
#include "ads/core/IAPCallbacksHandler.h"
#include "content/screens/AdScreenOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "platform/services/SandboxAdScreen.h"
#include "platform/services/Settings.h"

namespace mk::test {

void SandboxAds::install(GameObject* hub, const std::string& policy) {
    Settings::set("ads", policy);
    if (!hub->getComponent<AllAdsHandler>()) hub->addComponent<AllAdsHandler>();
    if (!hub->getComponent<FacebookAdHandler>()) hub->addComponent<FacebookAdHandler>();
    if (!hub->getComponent<IAPCallbacksHandler>()) hub->addComponent<IAPCallbacksHandler>();
    if (!hub->getComponent<SandboxAdScreen>()) content::AdScreenOverlay::build(hub->world(), hub);
    if (AdManager* ad = hub->getComponent<AdManager>()) ad->RotationVideoAdsList = {2};
}

bool SandboxAds::ready(Program& program) {
    AdManager* ad = AdManager::instance.get();
    if (!ad) return false;
    ad->RequestRewardVideo();
    // 250 frames of 0.02 s make the 5 s limit; a video that is already loaded costs no frame.
    for (int i = 0; i < 250 && !ad->rewardVideoReady(); ++i) program.frame(0.02f);
    return ad->rewardVideoReady();
}

bool SandboxAds::watch(Program& program, bool toTheEnd) {
    SandboxAdScreen* screen = SandboxAdScreen::instance.get();
    if (!screen || !screen->showing()) return false;
    for (int i = 0; i < 1000 && !screen->canClose(); ++i) program.frame(0.02f);
    // A card without a reward skips this wait, as rewarded() is false from the start.
    if (toTheEnd)
        for (int i = 0; i < 1000 && screen->rewarded() && !screen->rewardReached(); ++i) program.frame(0.02f);
    screen->Close(); // the answer comes in the close, as the close button's press gives it
    return !screen->showing();
}

} // namespace mk::test
