#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace mk {

/// Plays the program's sounding voices through an SDL audio device. The game thread hands
/// over the voices once a frame; the device thread mixes them, keeping its own read position
/// so playback stays smooth between frames.
class AudioOut {
public:
    /// Opens the default output; without one the game runs silent (logged).
    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    bool ok() const { return device_ != 0; }
    /// Takes this frame's voices from the running program's audio system.
    void update();

private:
    struct Voice {
        const void* source = nullptr;
        const std::vector<float>* key = nullptr;
        std::shared_ptr<const std::vector<float>> samples;
        bool oneShot = false;
        int channels = 1;
        double rate = 44100;
        double cursor = 0; // frames into the clip
        double step = 1;   // clip frames per device frame
        float gainLeft = 1, gainRight = 1;
        bool loop = false;
        bool seen = false;
    };
    static void callback(void* self, std::uint8_t* stream, int bytes);
    void mix(float* out, int frames);
    void place(Voice& v, const AudioVoice& from) const;

    std::uint32_t device_ = 0;
    int deviceRate_ = 48000;
    std::vector<Voice> voices_;
    std::vector<AudioVoice> incoming_;
    Vec3 listenerPos_{};
    Vec3 listenerRight_{1, 0, 0};
    static constexpr std::size_t kMaxVoices = 64;
};

} // namespace mk
