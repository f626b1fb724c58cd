#pragma once
#include <string>

#include "platform/audio/AudioClip.h"

namespace mk::content {

/// The game's sound files (<name>.wav in AssetPaths::sounds()), read once each.
class SoundBank {
public:
    /// The clip; a missing or bad file is logged once and gives a short silent clip of that name.
    static AudioClip get(const std::string& name);
};

} // namespace mk::content
