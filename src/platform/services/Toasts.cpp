/*
 * Shows one message at a time on a canvas made by the first show(). show() sets the text, restarts
 * the age and makes the canvas active; endFrame() then adds the frame's time, repaints with the
 * current opacity and hides the canvas once hold and fade are over. The objects belong to the
 * world, so the code checks its references in case they have gone, and a later show() builds them
 * again.
 */
#include "platform/services/Toasts.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/math/LayerMask.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mk {

namespace {
GameObject* rect(World& w, const char* name, Transform* parent, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject* go = w.create(name, std::make_unique<RectTransform>(), parent);
    go->setLayer(layers::kUI);
    // The cast holds because the object was created with a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->setAnchors(anchor, anchor);
    rt->setAnchoredPosition(at);
    rt->setSizeDelta(size);
    return go;
}
} // namespace

Toasts::Toasts(Program& program) : program_(program) {}

Toasts& Toasts::current() {
    return Program::current().system<Toasts>();
}

// Makes a 760 by 64 panel with a 740 by 60 label inside it, which leaves a margin of 10 at the
// sides and 2 above and below. The label is a child of the panel, so moving the panel moves both.
void Toasts::build() {
    World& w = program_.world();
    GameObject* root = rect(w, "ToastCanvas", nullptr, {0.5f, 0.5f}, {}, {1280, 720});
    auto* canvas = root->addComponent<Canvas>();
    canvas->setSortingOrder(OverlayService::kToastSortingOrder);
    // scaled as the pages under it are, so the toast keeps its size and place beside them
    canvas->setScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    root->addComponent<KeepAlive>();
    // low on the screen, clear of the level's buttons; it never takes a touch
    GameObject* back = rect(w, "ToastBack", root->transform(), {0.5f, 0.5f}, {0, -230}, {760, 64});
    back_ = back->addComponent<Image>();
    back_->setRaycastTarget(false);
    label_ = rect(w, "ToastText", back->transform(), {0.5f, 0.5f}, {}, {740, 60})->addComponent<Text>();
    label_->setFontSize(28);
    label_->setAlignment(TextAnchor::MiddleCenter);
    label_->setRaycastTarget(false);
    root_ = root;
}

void Toasts::show(std::string text) {
    Log::info("Toast: " + text);
    if (!root_) build();
    label_->setText(std::move(text));
    // Age and `up_` are set before paint(), because opacity() gives 0 while `up_` is false. A
    // toast that replaces a fading one starts again at full strength.
    age_ = 0;
    up_ = true;
    root_->setActive(true);
    paint();
}

std::string Toasts::showing() const {
    // The label can be gone before endFrame() has cleared `up_`, so both are checked.
    return up_ && label_ ? label_->text() : std::string();
}

float Toasts::opacity() const {
    if (!up_) return 0;
    // At age 1 the sum gives 3 and is clamped to 1; at 2.25 it gives 0.5; at 2.5 it reaches 0.
    return std::clamp(1 - (age_ - kHoldSeconds) / kFadeSeconds, 0.0f, 1.0f);
}

void Toasts::paint() {
    const float a = opacity();
    // The panel is at most 0.8 opaque and fades in step with the text: halfway through the fade it
    // is at 0.4.
    if (back_) back_->setColor({0.05f, 0.05f, 0.08f, 0.8f * a});
    if (label_) label_->setColor({1, 1, 1, a});
}

void Toasts::endFrame() {
    if (!up_) return;
    if (!root_) { // gone with a scene clear-out that kept nothing
        up_ = false;
        return;
    }
    age_ += program_.clock().unscaledDeltaTime();
    if (age_ >= kHoldSeconds + kFadeSeconds) {
        up_ = false;
        root_->setActive(false);
        return;
    }
    paint();
}

} // namespace mk
