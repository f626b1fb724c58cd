/*
 * Opens an SDL output device and feeds it from a mixer that two threads share. On the game thread
 * update() gathers the voices and the listener's place, then gives them to the mixer under the
 * device lock. SDL holds the same lock while it runs callback() on its audio thread, so a mix
 * never sees half a set of voices.
 */
#include "AudioOut.h"

#include <SDL.h>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace mk {

AudioOut::AudioOut() {
    incoming_.reserve(AudioMixer::kMaxVoices);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn(std::string("No audio: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // format and channels are SDL's to convert; a device that insists on another rate is mixed for at its own
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::warn(std::string("No audio device, playing silent: ") + SDL_GetError());
        return;
    }
    if (have.freq != kRate)
        Log::info("The audio device runs at " + std::to_string(have.freq) +
                  " Hz; sounds are resampled to it");
    // SDL opens a device paused, and callback() uses the mixer without checking it, so the mixer
    // has to exist before the device is let run.
    mixer_.emplace(have.freq);
    SDL_PauseAudioDevice(device_, 0);
}

AudioOut::~AudioOut() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::update() {
    if (!device_) return;
    AudioSystem& audio = AudioSystem::current();
    audio.collectVoices(incoming_);
    // With no listener the voices are heard from the origin, with +x to the right.
    Vec3 at{}, right{1, 0, 0};
    if (const AudioListener* l = audio.listener()) {
        at = l->transform()->position();
        right = l->transform()->right();
    }
    SDL_LockAudioDevice(device_);
    mixer_->take(incoming_, at, right);
    SDL_UnlockAudioDevice(device_);
}

void AudioOut::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<AudioOut*>(self)->mixer_->mix(out, frames);
}

} // namespace mk
