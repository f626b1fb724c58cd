#include "ads/core/AdManager.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"

namespace mk {

Ref<AdManager> AdManager::instance;

MK_STATIC_RESET {
    AdManager::instance = nullptr;
}

MK_METHODS(AdManager)

void AdManager::onCreate() {
    instance = this;
}

const char* AdManager::pageName(PageType p) {
    static const char* const names[] = {"Menu",      "LvlSelection", "Upgrade", "InGame",
                                        "LC",        "LF",           "PreLF",   "PLFToLF",
                                        "PLFToGame", "PauseReset",   "LCPage",  "LFPage"};
    int i = static_cast<int>(p);
    return i >= 0 && i < 12 ? names[i] : "?";
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    if (reports_.size() >= 256) reports_.erase(reports_.begin());
    reports_.push_back({CurrentPage, LvlNo, score});
    Log::debug(std::string("RunActions ") + pageName(CurrentPage) + " " + std::to_string(LvlNo) + " " +
               std::to_string(score));
}

void AdManager::ShowRatePopWithCallback(int, RatePopupCallback continuation) {
    if (continuation) continuation();
}

void AdManager::CheckUpgradeUnlockPopup(int, UpgradeUnlockCallback continuation) {
    if (continuation) continuation();
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback callback) {
    if (!rewardVideoAvailable) Log::info("No reward video is ready");
    if (callback) callback(rewardVideoAvailable);
}

} // namespace mk
