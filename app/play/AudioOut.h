#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"

namespace mk {

/// Plays the program's sounding voices through an SDL audio device: the game thread hands
/// the voices to the mixer once a frame, the device thread pulls the mix.
class AudioOut {
public:
    /// The game's sounds are 44.1 kHz, so the device is asked for that and they play
    /// sample for sample.
    static constexpr int kRate = 44100;
    /// Opens the default output; without one the game runs silent (logged).
    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    bool ok() const { return device_ != 0; }
    /// The rate the device was opened at (0 without one).
    int rate() const { return mixer_ ? mixer_->outputRate() : 0; }
    /// Takes this frame's voices from the running program's audio system.
    void update();

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    std::optional<AudioMixer> mixer_;
    std::vector<AudioVoice> incoming_;
};

} // namespace mk
