/*
 * Shows and moves the block each frame while the page has no load running, and hides it otherwise.
 * It sits on the track rather than on the block, so it keeps updating while the block is hidden.
 */
#include "content/screens/LoadingShuttle.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/pages/LoadingPage.h"

namespace mk::content {

MK_METHODS(LoadingShuttle)

void LoadingShuttle::onUpdate() {
    Image* block = shuttle.get();
    const LoadingPage* p = page.get();
    if (!block) return;
    const bool waiting = p && !p->_async;
    GameObject* go = block->gameObject();
    if (go->activeSelf() != waiting) go->setActive(waiting);
    // A sweep of zero or less leaves the block standing still and keeps the division below from
    // failing.
    if (!waiting || !(sweep > 0)) return;
    auto* track = static_cast<RectTransform*>(transform());
    auto* rt = static_cast<RectTransform*>(block->transform());
    // The furthest the block's centre may go from the middle: a track of 648 and a block of 120
    // give 264.
    const float room = (track->sizeDelta().x - rt->sizeDelta().x) * 0.5f;
    // to and fro, slowing at each end
    const double phase = std::fmod(Time::unscaledTime() / sweep, 2.0);
    const float t = static_cast<float>(phase < 1 ? phase : 2 - phase);
    const float eased = t * t * (3 - 2 * t);
    rt->setAnchoredPosition({room * (2 * eased - 1), 0});
}

} // namespace mk::content
