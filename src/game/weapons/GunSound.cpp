/*
 * Starts a clip on a source once, unlooped, from a given offset, and ignores a null source.
 */
#include "game/weapons/GunSound.h"

#include "platform/audio/AudioSource.h"

namespace mk {

void GunSound::play(AudioSource* src, const AudioClip& clip, float volume, float from) {
    if (!src) return;
    src->setClip(clip);
    src->setLoop(false);
    src->setVolume(volume);
    src->setTime(from);
    src->play();
}

} // namespace mk
