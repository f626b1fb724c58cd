/*
 * Prepares the saved progress when the menu opens and turns a play press into either a level load
 * or the level selection page. Progress lives in preferences, and the keys and level rules come
 * from StoreManager. The choice rests on the isnewsessionStart key, which onStart seeds and the
 * first press changes.
 */
#include "ui/pages/MenuPage.h"

#include <string>

#include "ads/core/AdManager.h"
#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "ui/pages/LevelselectionPage.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/UIManager.h"

namespace mk {

const std::string MenuPage::isnewsessionStart = "NewSessionStart";

MK_METHODS(MenuPage, MK_METHOD(MenuPage, StarsStringSet), MK_METHOD(MenuPage, ClickOnPlayButton))

std::array<std::string, 20> MenuPage::defaultLocks() {
    std::array<std::string, 20> locks;
    locks.fill("Lock");
    locks[0] = "Unlock";
    return locks;
}

void MenuPage::onStart() {
    if (!Prefs::hasKey(isnewsessionStart)) Prefs::setString(isnewsessionStart, "false");
}

void MenuPage::Open() {
    Page::Open();
    StarsStringSet();
    // Both arrays are read with the same index, so GunUnlock must not outgrow the 20 entries of
    // UpgradeLocks. Stored values are kept, so a bought gun stays bought.
    for (std::size_t i = 0; i < StoreManager::GunUnlock.size(); ++i)
        if (!Prefs::hasKey(StoreManager::GunUnlock[i]))
            Prefs::setString(StoreManager::GunUnlock[i], UpgradeLocks[i]);
    if (AdManager* ad = AdManager::instance.get())
        ad->RunActions(AdManager::PageType::Menu, LevelselectionPage::CurrentLevel, 0);
}

void MenuPage::StarsStringSet() {
    StoreManager::padStars(totallevels);
}

void MenuPage::ClickOnPlayButton() {
    const std::string started = Prefs::getString(isnewsessionStart);
    Log::info("isnewsessionStart:===" + started);
    UIManager* manager = UIManager::Obj.get();
    // Any value but the exact text "false" counts as already started.
    if (started != "false") {
        if (manager) manager->ShowLevelSelectionPage();
        return;
    }
    Prefs::setString(isnewsessionStart, "true");
    // Read only for the warning below; the level played comes from unlockedLevel.
    const int stored = Prefs::getInt(StoreManager::LEVELS_UNLOCK, 1);
    const int level = StoreManager::unlockedLevel();
    // past the last level (the game finished) the newest level is the last one again
    if (stored < 1)
        Log::warn("Stored unlocked level " + std::to_string(stored) + " is below 1; playing level 1");
    // Level and scene name must be set before ShowLoadingPage, which starts loading whatever
    // Levelname holds.
    UIcontrol::Levelselected = level;
    LevelselectionPage::CurrentLevel = level;
    if (level == 1) {
        LoadingPage::Levelname = "THEME1";
    } else {
        LoadingPage::Levelname = UIcontrol::levelSceneName(level);
        Log::info(std::string("theme..") + LoadingPage::Levelname.back()); // the theme's digit
    }
    if (manager) manager->ShowLoadingPage();
}

} // namespace mk
