/*
 * Registers the listener with the audio system while it is enabled. The destructor also
 * unregisters it, but tolerates a program or system already gone.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Program.h"

namespace mk {

MK_METHODS(AudioListener)

AudioListener::~AudioListener() {
    if (Program* p = Program::currentOrNull())
        if (AudioSystem* s = p->findSystem<AudioSystem>()) s->remove(*this);
}

void AudioListener::onEnable() {
    AudioSystem::current().add(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* s = Program::current().findSystem<AudioSystem>()) s->remove(*this);
}

} // namespace mk
