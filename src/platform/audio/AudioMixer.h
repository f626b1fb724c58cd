#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/math/Vec3.h"

namespace mk {

/// Mixes the sounding voices into interleaved stereo float frames at the output's rate. The
/// game side hands over voices once a frame (take); the output side pulls frames (mix) and
/// keeps its own read positions, so playback stays smooth between frames. Not thread-safe:
/// the owner holds one lock around both calls. Without a device it renders offline.
class AudioMixer {
public:
    explicit AudioMixer(int outputRate = 44100);

    int outputRate() const { return outputRate_; }
    /// This frame's voices and the listener they are heard at (for panning and distance).
    void take(const std::vector<AudioVoice>& voices, Vec3 listenerPosition, Vec3 listenerRight);
    /// Overwrites `frames` stereo frames of `out` with the mix, clamped to [-1, 1].
    void mix(float* out, int frames);
    /// Voices held now (one per source and clip).
    std::size_t voiceCount() const { return voices_.size(); }
    static constexpr std::size_t kMaxVoices = 64;

private:
    struct Voice {
        const void* source = nullptr;
        const std::vector<float>* key = nullptr;
        std::shared_ptr<const std::vector<float>> samples;
        bool oneShot = false;
        int channels = 1;
        double rate = 44100;
        double cursor = 0; // frames into the clip
        double step = 1;   // clip frames per output frame
        float gainLeft = 1, gainRight = 1;
        bool loop = false;
        bool seen = false;
    };
    void place(Voice& v, const AudioVoice& from) const;
    void mixVoice(Voice& v, float* out, int frames) const;

    int outputRate_;
    std::vector<Voice> voices_;
    Vec3 listenerPos_{};
    Vec3 listenerRight_{1, 0, 0};
};

} // namespace mk
