#include "ui/pages/LoadingPage.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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
