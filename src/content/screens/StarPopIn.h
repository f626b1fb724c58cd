#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace mk::content {

/// A star of the complete page that comes up in its turn: shown, it waits `delay` seconds at
/// nothing, then grows in past its size and settles, with `clip` played once when the sound
/// setting is on. Each star has its own delay, so three stars land one after the other.
class StarPopIn : public Behaviour {
    MK_COMPONENT(StarPopIn, Behaviour)
public:
    float delay = 0.3f;
    AudioClip clip;

    void onEnable() override;
    void Pop();
};

} // namespace mk::content
