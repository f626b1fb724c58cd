/*
 * Works out how many pixels one canvas unit covers and keeps the canvas on the EventSystem's list
 * while it is enabled. Whatever can alter the scale or the choice of root canvas, from the setters
 * to destruction, reports the layout as changed. The EventSystem lays out the listed canvases
 * before it routes pointers.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace mk {

MK_METHODS(Canvas)

// Each setting changes the scale the layout reads.
void Canvas::setScaleMode(ScaleMode m) {
    scaleMode_ = m;
    RectTransform::layoutChanged();
}

void Canvas::setReferenceResolution(Vec2 r) {
    reference_ = r;
    RectTransform::layoutChanged();
}

void Canvas::setConstantScale(float s) {
    constantScale_ = s;
    RectTransform::layoutChanged();
}

void Canvas::setMatchWidthOrHeight(float m) {
    // NaN is replaced by the even blend before clamping, so scaleFactor() gets a weight from 0 to
    // 1.
    match_ = std::isnan(m) ? 0.5f : math::clamp01(m);
    RectTransform::layoutChanged();
}

void Canvas::setScreenMatchMode(ScreenMatchMode m) {
    screenMatch_ = m;
    RectTransform::layoutChanged();
}

float Canvas::scaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_ > 0 ? constantScale_ : 1.0f;
    if (!(reference_.x > 0) || !(reference_.y > 0)) return 1.0f;
    // Averaging the logs keeps a window twice as wide and half as tall at scale 1.
    const float byWidth = static_cast<float>(Screen::width()) / reference_.x;
    const float byHeight = static_cast<float>(Screen::height()) / reference_.y;
    // For a 1920x720 window and a 1280x720 reference the ratios are 1.5 and 1: Expand gives 1, an
    // even match gives the square root of 1.5, about 1.22.
    if (screenMatch_ == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    const float logW = std::log2(byWidth);
    const float logH = std::log2(byHeight);
    return std::exp2(logW + (logH - logW) * match_);
}

bool Canvas::isRootCanvas() const {
    // The enabled state is not looked at, so a disabled canvas above still makes this one nested.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->getComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const {
    return componentCast<RectTransform>(transform());
}

void Canvas::onCreate() {
    RectTransform::layoutChanged(); // which canvas is the root may have changed
    serial_ = EventSystem::current().nextCanvasSerial();
    if (!rectTransform())
        Log::error("Canvas on '" + gameObject()->name() + "' needs an object made with a RectTransform");
}

void Canvas::onEnable() {
    RectTransform::layoutChanged();
    EventSystem::current().canvases_.add(this, slot_);
    if (RectTransform* rt = rectTransform(); rt && isRootCanvas()) rt->applyLayout();
}

void Canvas::onDisable() {
    RectTransform::layoutChanged();
    unlist();
}

void Canvas::unlist() {
    // Both onDisable() and the destructor come here, so the slot may already be off the list. The
    // lookups tolerate a program or event system that no longer exists.
    if (!slot_.listed()) return;
    if (Program* p = Program::currentOrNull())
        if (EventSystem* es = p->findSystem<EventSystem>()) es->canvases_.remove(slot_);
}

Canvas::~Canvas() {
    RectTransform::layoutChanged();
    unlist();
}

} // namespace mk
