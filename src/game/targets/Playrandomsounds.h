#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace mk {

class AudioSource;

/// Plays one of its clips, drawn at random, each time it is enabled (whatever the sound
/// switch says, like the effects it rides on).
class Playrandomsounds : public Behaviour {
    MK_COMPONENT(Playrandomsounds, Behaviour)
public:
    Ref<AudioSource> Thisaudiosource;
    std::vector<AudioClip> Allclips;

    void onEnable() override;
};

} // namespace mk
