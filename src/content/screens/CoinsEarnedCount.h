#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {
class Text;
}

namespace mk::content {

/// The complete page's coins-earned line: each time it is shown it waits `delay` seconds at
/// "+0", then counts up to what the level paid over `time` seconds, with `tick` at each step
/// when the sound setting is on. Unscaled time, as the page may open with the game stopped;
/// the label is written only when its figure changes.
class CoinsEarnedCount : public Behaviour {
    MK_COMPONENT(CoinsEarnedCount, Behaviour)
public:
    Ref<Text> label;
    float delay = 0.5f;
    float time = 1.0f;
    AudioClip tick;
    /// Least seconds between two ticks, so a fast count does not turn into a buzz.
    float tickGap = 0.06f;

    /// The figure on the label now.
    int shown() const { return shown_; }

    void onEnable() override;
    void onUpdate() override;

private:
    void show(int value);

    int target_ = 0;
    int shown_ = -1;
    float elapsed_ = 0;
    float sinceTick_ = 0;
    bool counting_ = false;
};

} // namespace mk::content
