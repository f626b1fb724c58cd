#include "platform/ui/BackKeyButton.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace mk {

MK_METHODS(BackKeyButton)

namespace {
std::vector<Ref<BackKeyButton>> pagesOnScreen; // in the order they were enabled
constexpr float kShownScale = 0.1f;
} // namespace

MK_STATIC_RESET {
    pagesOnScreen.clear();
}

std::vector<Ref<BackKeyButton>>& BackKeyButton::stack() {
    // a page destroyed while on screen leaves a null handle
    std::erase_if(pagesOnScreen, [](const Ref<BackKeyButton>& p) { return !p; });
    return pagesOnScreen;
}

void BackKeyButton::onEnable() {
    std::vector<Ref<BackKeyButton>>& pages = stack();
    std::erase_if(pages, [this](const Ref<BackKeyButton>& p) { return p.get() == this; });
    pages.emplace_back(this);
}

void BackKeyButton::onDisable() {
    std::erase_if(stack(), [this](const Ref<BackKeyButton>& p) { return p.get() == this; });
}

bool BackKeyButton::press() {
    std::vector<Ref<BackKeyButton>>& pages = stack();
    if (pages.empty()) return false;
    BackKeyButton* top = pages.back().get();
    pressButton(top->button.get(), *top->gameObject());
    return true;
}

bool BackKeyButton::pressButton(Button* b, const GameObject& page) {
    // a close button held back at nothing (it grows in later) is not there for a finger either
    const auto grown = [](const Button& candidate) {
        const Vec3 s = candidate.transform()->localScale();
        return std::abs(s.x) > kShownScale && std::abs(s.y) > kShownScale;
    };
    if (!b || !b->isActiveAndEnabled() || !b->interactable() || !grown(*b)) {
        Log::info("Back key: nothing to press on " + page.name());
        return false;
    }
    Log::info("Back key: " + b->gameObject()->name());
    b->click();
    return true;
}

} // namespace mk
