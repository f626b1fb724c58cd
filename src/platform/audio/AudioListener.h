#pragma once
#include "platform/core/Behaviour.h"

namespace mk {

/// The ears of the scene, usually on the main camera. The front end mixes relative to
/// the first active and enabled listener (AudioSystem::listener()).
class AudioListener : public Behaviour {
    MK_COMPONENT(AudioListener, Behaviour)
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Behaviour(other) {}
    ~AudioListener() override;

    void onEnable() override;
    void onDisable() override;
};

} // namespace mk
