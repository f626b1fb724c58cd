#include "ui/pages/LoadingPage.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/pages/UIManager.h"

namespace mk {

std::string LoadingPage::Levelname;

MK_STATIC_RESET {
    LoadingPage::Levelname.clear();
}

MK_METHODS(LoadingPage, MK_METHOD(LoadingPage, Gotolevel), MK_METHOD(LoadingPage, OnSceneLoaded))

LoadingPage::LoadingPage(const LoadingPage& other)
    : Page(other), _ProgressBarSlider(other._ProgressBarSlider), _Loadingnumbertext(other._Loadingnumbertext),
      LevelSkippedText(other.LevelSkippedText) {}

void LoadingPage::onEnable() {
    Onlyonce = false;
    listening_ = true;
    if (registered_) return;
    registered_ = true;
    Ref<LoadingPage> self = this;
    Program::current().scenes().addLoadedListener(*this, [self](const std::string& sceneName) {
        LoadingPage* page = self.get();
        if (page && page->listening_) page->OnSceneLoaded(sceneName);
    });
}

void LoadingPage::Gotolevel(bool isSkippLevel) {
    if (Onlyonce) return;
    if (GameObject* label = LevelSkippedText.get()) label->setActive(isSkippLevel);
    Open(); // enabling clears Onlyonce, so it is set after
    Onlyonce = true;
    if (Image* bar = _ProgressBarSlider.get()) bar->setFillAmount(0);
    _async = nullptr;
    shownPercent_ = -1;
    if (!Levelname.empty()) _async = Program::current().scenes().loadAsync(Levelname);
    if (_async && _async->failed()) loadFailed(Levelname);
}

void LoadingPage::loadFailed(const std::string& scene) {
    // a bar that never fills is worse than going back: the player can choose again
    Log::error("The scene \"" + scene + "\" could not be loaded: back to level selection");
    _async = nullptr;
    Close();
    Onlyonce = false; // nothing is on its way: the next choice may load
    if (UIManager* menu = UIManager::Obj.get()) {
        menu->ShowLevelSelectionPage();
        return;
    }
    UIManager::isFromIngame = true;
    SceneManager& scenes = Program::current().scenes();
    if (scene != "UI" && scenes.hasScene("UI")) scenes.load("UI");
}

void LoadingPage::onUpdate() {
    if (!_async) return;
    // The bar runs a tenth ahead of the load, so it is full from 0.9, where a load waits.
    const float fill = std::min(_async->progress() + 0.1f, 1.0f);
    if (Image* bar = _ProgressBarSlider.get()) bar->setFillAmount(fill);
    // Progress adds up in single steps, so 0.45 may arrive as 0.4499998: a thousandth of a
    // percent keeps that from showing one less.
    const int percent = static_cast<int>(fill * 100.0f + 0.001f);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    if (Text* label = _Loadingnumbertext.get()) label->setText("LOADING " + std::to_string(percent) + " %");
}

void LoadingPage::Close() {
    Page::Close();
    listening_ = false;
}

void LoadingPage::OnSceneLoaded(const std::string&) {
    Log::info("Scene changed...");
    Close();
}

} // namespace mk
