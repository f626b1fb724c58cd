/*
 * Keeps a button's pressed and interactable flags in step with what its target graphic shows.
 * Pointer presses, enabling, disabling and the setters defined here change the state, then call
 * showState(), which derives sprite, content offset and tint from it. Clicks from pointers and
 * from code both end in click(), which alone decides whether the listeners run.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace mk {

MK_METHODS(Button, MK_METHOD(Button, setInteractable), MK_METHOD(Button, click))

void Button::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    showState();
}

void Button::setTargetGraphic(Graphic* g) {
    // The old graphic goes back to a white state tint, or it would keep the pressed or disabled
    // colour once the button stops driving it.
    if (Graphic* old = target_.get(); old && old != g) old->setStateTint(Color::white());
    target_ = g;
    showState();
}

void Button::setColors(const Colors& c) {
    colors_ = c;
    showState();
}

void Button::click() {
    if (interactable_ && isActiveAndEnabled()) onClick_.invoke({}, this);
}

std::uint32_t Button::pointerEvents() const {
    return pointerEventBit(PointerEventType::Down) | pointerEventBit(PointerEventType::Up) |
           pointerEventBit(PointerEventType::Click);
}

void Button::onPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    showState();
}

void Button::onPointerUp(const PointerEvent&) {
    pressed_ = false;
    showState();
}

void Button::onPointerClick(const PointerEvent&) {
    click();
}

void Button::onEnable() {
    showState();
}

void Button::onDisable() {
    pressed_ = false;
    showState();
}

void Button::showState() {
    // With no target set, falls back to the graphic on the button's own object.
    if (!target_ && gameObject()) target_ = getComponent<Graphic>();
    Graphic* g = target_.get();
    if (!g) return;
    if (auto* image = componentCast<Image>(g); image && pressedSprite_) {
        // put back only our own swap: a page may have given the image another plate meanwhile
        if (pressed_ && image->sprite() != pressedSprite_) {
            releasedSprite_ = image->sprite();
            image->setSprite(pressedSprite_);
        } else if (!pressed_ && image->sprite() == pressedSprite_ && releasedSprite_) {
            image->setSprite(releasedSprite_);
        }
    }
    dropContent(pressed_);
    if (!interactable_)
        g->setStateTint(colors_.disabled);
    else if (pressed_)
        g->setStateTint(colors_.pressed);
    else
        g->setStateTint(colors_.normal);
}

void Button::dropContent(bool down) {
    down = down && pressedDrop_ > 0;
    // Acts only on a change, so repeated showState() calls during one press do not push the
    // children further: with a drop of 4, y goes from 10 to 6 once, and back to 10 on release.
    if (down == dropped_) return;
    dropped_ = down;
    // moved by the difference, so a page that places the label meanwhile keeps its place
    const float dy = down ? -pressedDrop_ : pressedDrop_;
    for (Transform* child : transform()->children())
        if (auto* rt = componentCast<RectTransform>(child)) {
            const Vec2 at = rt->anchoredPosition();
            rt->setAnchoredPosition({at.x, at.y + dy});
        }
}

} // namespace mk
