/*
 * Keeps the menu scene on one page at a time by closing the four managed pages before opening the
 * wanted one. At start, static flags that outlive a scene choose the first page and are then
 * cleared, so a request counts once. PlayBgSounds checks the stored music switch at each call, so
 * its callers pass a clip number without checking it themselves.
 */
#include "ui/pages/UIManager.h"

#include <string>

#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/StaticReset.h"
#include "ui/pages/LoadingPage.h"
#include "ui/pages/MenuPage.h"
#include "ui/pages/SettingPage.h"

namespace mk {

Ref<UIManager> UIManager::Obj;
bool UIManager::isFromIngame = false;

MK_STATIC_RESET {
    UIManager::Obj = nullptr;
    UIManager::isFromIngame = false;
}

MK_METHODS(UIManager, MK_METHOD(UIManager, HideAll), MK_METHOD(UIManager, ShowMenuPage),
           MK_METHOD(UIManager, ShowLevelSelectionPage), MK_METHOD(UIManager, ShowUpgradePage),
           MK_METHOD(UIManager, ShowSettingPage), MK_METHOD(UIManager, ShowLoadingPage),
           MK_METHOD(UIManager, HideLoadingPage), MK_METHOD(UIManager, PlayBgSounds))

namespace {
void open(Page* page) {
    if (page) page->Open();
}
void close(Page* page) {
    if (page) page->Close();
}
} // namespace

void UIManager::onCreate() {
    Obj = this;
    // Only absent keys are written, so a stored "false" survives a restart, while a first run gets
    // values that the setting page can show and flip.
    for (const std::string* key : {&StoreManager::ISPLAYING_SOUND, &StoreManager::ISPLAYING_Music})
        if (!Prefs::hasKey(*key)) Prefs::setString(*key, "true");
}

void UIManager::onStart() {
    Log::info(std::string("UIcontrol.Showupgrade ") + (UIcontrol::Showupgrade ? "true" : "false"));
    // The upgrade request wins over isFromIngame, and both flags are cleared so that neither
    // affects a later start. This path returns before ContinueLevelCount is reset.
    if (UIcontrol::Showupgrade) {
        ShowUpgradePage();
        isFromIngame = false;
        UIcontrol::Showupgrade = false;
        return;
    }
    UIcontrol::ContinueLevelCount = 0;
    if (isFromIngame) {
        ShowLevelSelectionPage();
        isFromIngame = false;
    } else {
        ShowMenuPage();
    }
}

// Close also runs on pages that are not open, so a managed page's Close must cope with that.
void UIManager::HideAll() {
    close(_menupage.get());
    close(_levelselectionpage.get());
    close(_settingpage.get());
    close(_upgradepage.get());
}

void UIManager::ShowMenuPage() {
    HideAll();
    open(_menupage.get());
    PlayBgSounds(0);
}

void UIManager::ShowLevelSelectionPage() {
    HideAll();
    open(_levelselectionpage.get());
    PlayBgSounds(1);
}

void UIManager::ShowUpgradePage() {
    HideAll();
    open(_upgradepage.get());
    PlayBgSounds(1);
}

void UIManager::ShowSettingPage() {
    HideAll();
    open(_settingpage.get());
}

void UIManager::ShowLoadingPage() {
    if (LoadingPage* loading = _loadingpage.get())
        loading->Gotolevel(false);
    else
        Log::warn("The menu scene has no loading page; nothing is loaded");
}

void UIManager::PlayBgSounds(int Index) {
    AudioSource* music = BGSound.get();
    if (!music) return;
    // Tested before the index, so switching the music off stops it even when Index has no clip.
    if (!StoreManager::isMusicOn()) {
        music->stop();
        return;
    }
    // With two clips, index 2 or -1 is refused and whatever is playing goes on.
    if (Index < 0 || static_cast<std::size_t>(Index) >= BgClips.size()) {
        Log::warn("No menu music clip " + std::to_string(Index));
        return;
    }
    music->setClip(BgClips[static_cast<std::size_t>(Index)]);
    music->play(); // from the start, also when the clip was already playing
}

} // namespace mk
