/*
 * Runs a count-up that restarts on every enable: onEnable reads the payout and resets the clocks,
 * then onUpdate turns elapsed time into a figure until progress reaches 1.
 */
#include "content/screens/CoinsEarnedCount.h"

#include <algorithm>
#include <cmath>

#include "game/session/StoreManager.h"
#include "game/session/UIcontrol.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Text.h"

namespace mk::content {

MK_METHODS(CoinsEarnedCount)

void CoinsEarnedCount::onEnable() {
    target_ = UIcontrol::levelCoins(UIcontrol::Levelselected);
    elapsed_ = 0;
    sinceTick_ = tickGap;
    counting_ = true;
    // No real figure is -1, so show(0) gets past its equality check and rewrites the label left
    // from last time.
    shown_ = -1;
    show(0);
}

void CoinsEarnedCount::onUpdate() {
    if (!counting_) return;
    const float dt = Time::unscaledDeltaTime();
    elapsed_ += dt;
    sinceTick_ += dt;
    // With the default timing, 1.0 s elapsed gives 0.5, so 200 coins read +100. A time of zero or
    // less skips the delay too.
    const float progress = time > 0 ? std::clamp((elapsed_ - delay) / time, 0.0f, 1.0f) : 1.0f;
    const int before = shown_;
    show(static_cast<int>(std::lround(static_cast<float>(target_) * progress)));
    if (shown_ != before && sinceTick_ >= tickGap) {
        sinceTick_ = 0;
        if (AudioSource* source = getComponent<AudioSource>(); source && StoreManager::isSoundOn())
            source->playOneShot(tick);
    }
    if (progress >= 1) counting_ = false;
}

void CoinsEarnedCount::show(int value) {
    if (value == shown_) return;
    shown_ = value;
    // short enough to stay in the string's own buffer: no allocation on the way up
    if (Text* t = label.get()) t->setText("+" + Figure::grouped(value));
}

} // namespace mk::content
