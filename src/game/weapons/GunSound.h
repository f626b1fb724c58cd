#pragma once

namespace mk {

class AudioClip;
class AudioSource;

/// How the guns start a sound on one of their sources: once, not looped.
class GunSound {
public:
    /// Plays `clip` on `src` (nothing without a source) at `volume`, from `from` seconds in.
    static void play(AudioSource* src, const AudioClip& clip, float volume, float from);
};

} // namespace mk
