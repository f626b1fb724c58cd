/*
 * Plays a random clink a short delay after the object is enabled, using a call by name that needs
 * Playsoundnow registered.
 */
#include "game/weapons/shell.h"

#include "game/session/StoreManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace mk {

MK_METHODS(shell, MK_METHOD(shell, Playsoundnow))

void shell::onEnable() {
    invoke("Playsoundnow", kSoundDelay);
}

void shell::Playsoundnow() {
    AudioSource* source = myAudioSource.get();
    // An empty list must stop here, as there is no index to draw.
    if (!source || source->isPlaying() || !StoreManager::isSoundOn() || shellsounds.empty()) return;
    source->setClip(
        shellsounds[static_cast<std::size_t>(Random::look().range(0, static_cast<int>(shellsounds.size())))]);
    source->play();
}

} // namespace mk
