/*
 * Plays a page's opening: enabling records where the children rest and the backdrop's alpha, each
 * update moves them on, and disabling finishes the motion early. All three go through place(),
 * which takes a progress from 0 to 1.
 */
#include "content/screens/PageEntrance.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/pages/FadeEffectHandler.h"
#include "ui/pages/MoveEffectHandler.h"

namespace mk::content {

MK_METHODS(PageEntrance)

void PageEntrance::onEnable() {
    // Read afresh at each opening, so it must find the full alpha; onDisable sees to that when a
    // page closes halfway.
    if (const Graphic* dim = getComponent<Graphic>()) dimAlpha_ = dim->color().a;
    risers_.clear();
    for (Transform* child : transform()->children()) {
        auto* rt = componentCast<RectTransform>(child);
        GameObject* go = child->gameObject();
        if (rt && !go->getComponent<MoveEffectHandler>() && !go->getComponent<FadeEffectHandler>())
            risers_.push_back({rt, rt->anchoredPosition(), rt->anchoredPosition()});
    }
    elapsed_ = 0;
    playing_ = true;
    // Sets the starting pose at once, rather than leaving the page at rest until the first update.
    place(0);
}

void PageEntrance::onDisable() {
    // closed on its way in: everything goes back to rest for the next opening
    if (playing_) place(1);
    playing_ = false;
}

void PageEntrance::onUpdate() {
    if (!playing_) return;
    elapsed_ += Time::unscaledDeltaTime();
    const float progress = time > 0 ? std::min(1.0f, elapsed_ / time) : 1.0f;
    place(progress);
    if (progress >= 1) playing_ = false;
}

void PageEntrance::place(float progress) {
    const float below = rise * (1 - easing::evaluate(Ease::easeOutCubic, progress));
    for (Riser& r : risers_)
        if (RectTransform* rt = r.rect.get()) {
            // a control the page placed while it rose keeps that place, risen the rest of the way
            const Vec2 at = rt->anchoredPosition();
            // Say rest is y 100 and the control was written at 60, 40 below. If the page then puts
            // it at 200, rest grows by 140 to 240, and it rises the remaining 40 from 200.
            if (at != r.written) r.rest += at - r.written;
            r.written = {r.rest.x, r.rest.y - below};
            rt->setAnchoredPosition(r.written);
        }
    if (Graphic* dim = getComponent<Graphic>()) {
        Color c = dim->color();
        c.a = dimAlpha_ * progress;
        dim->setColor(c);
    }
}

} // namespace mk::content
