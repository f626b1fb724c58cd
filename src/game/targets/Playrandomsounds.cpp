/*
 * Enabling the object draws one clip index, gives that clip to the source and plays it; without a
 * source or clips, nothing happens.
 */
#include "game/targets/Playrandomsounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace mk {

MK_METHODS(Playrandomsounds)

void Playrandomsounds::onEnable() {
    AudioSource* src = Thisaudiosource.get();
    if (!src || Allclips.empty()) return;
    src->setClip(
        Allclips[static_cast<std::size_t>(Random::look().range(0, static_cast<int>(Allclips.size())))]);
    src->play();
}

} // namespace mk
