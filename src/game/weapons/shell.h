#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class AudioSource;

/// An ejected cartridge case: it clinks once, shortly after it is switched on.
class shell : public Behaviour {
    MK_COMPONENT(shell, Behaviour)
public:
    /// Seconds before the clink.
    static constexpr float kSoundDelay = 0.35f;

    float waitTime = 2;
    Ref<AudioSource> myAudioSource;
    std::vector<AudioClip> shellsounds;

    void onEnable() override;
    /// Plays one of `shellsounds` at random, unless the source is busy or sound is off.
    void Playsoundnow();
};

} // namespace mk
