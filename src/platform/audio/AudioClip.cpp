/*
 * Builds sound clips and answers queries about them. Loading is a chain: loadWav reads the bytes,
 * fromWav decodes them, and fromSamples checks the layout and takes over the buffer, while silent
 * builds a clip with no buffer. A failure at any step is logged and ends in a null clip, for which
 * the getters return zero, null or a static empty object.
 */
#include "platform/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "platform/audio/WavCodec.h"
#include "platform/core/Log.h"
#include "platform/storage/RegularFile.h"

namespace mk {

namespace {
// name() and samples() return references, so their empty answers must be objects that outlive the
// call.
const std::string kNoName;
const std::vector<float> kNoSamples;
} // namespace

AudioClip AudioClip::fromSamples(std::string name, std::vector<float> interleaved, int sampleRate,
                                 int channels) {
    if (sampleRate < 1 || channels < 1) {
        Log::error("Audio clip " + name + ": bad layout (" + std::to_string(sampleRate) + " Hz, " +
                   std::to_string(channels) + " channels)");
        return {};
    }
    // Integer division drops a partial last frame: 7 samples in 2 channels give 3 frames, and the
    // resize keeps 6 samples.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    interleaved.resize(frames * static_cast<std::size_t>(channels));
    auto info = std::make_shared<Info>();
    info->name = std::move(name);
    // Counted from whole frames, so 22050 frames at 44100 Hz last 0.5 s.
    info->length = static_cast<double>(frames) / sampleRate;
    info->sampleRate = sampleRate;
    info->channels = channels;
    info->samples = std::make_shared<const std::vector<float>>(std::move(interleaved));
    return AudioClip(std::move(info));
}

AudioClip AudioClip::silent(std::string name, float seconds, int sampleRate, int channels) {
    auto info = std::make_shared<Info>();
    info->name = std::move(name);
    // A negative or NaN duration fails the comparison and becomes 0.
    info->length = seconds > 0 ? seconds : 0.0;
    info->sampleRate = sampleRate > 0 ? sampleRate : 44100;
    info->channels = channels > 0 ? channels : 1;
    return AudioClip(std::move(info));
}

AudioClip AudioClip::fromWav(std::string name, std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<PcmData> pcm = WavCodec::decode(bytes, error);
    if (!pcm) {
        Log::error("Audio clip " + name + ": " + error);
        return {};
    }
    return fromSamples(std::move(name), std::move(pcm->samples), pcm->sampleRate, pcm->channels);
}

AudioClip AudioClip::loadWav(const std::filesystem::path& file) {
    std::string why;
    const auto bytes = RegularFile::read(file, RegularFile::kAnySize, why);
    if (!bytes) {
        Log::error("Audio clip " + file.string() + ": the file could not be read (" + why + ")");
        return {};
    }
    return fromWav(file.stem().string(), *bytes);
}

const std::string& AudioClip::name() const {
    return info_ ? info_->name : kNoName;
}
float AudioClip::length() const {
    return info_ ? static_cast<float>(info_->length) : 0.0f;
}
double AudioClip::lengthPrecise() const {
    return info_ ? info_->length : 0.0;
}
int AudioClip::sampleRate() const {
    return info_ ? info_->sampleRate : 0;
}
int AudioClip::channels() const {
    return info_ ? info_->channels : 0;
}

std::size_t AudioClip::frameCount() const {
    // Both builders keep channels at 1 or more, so the divisor is never zero.
    return info_ && info_->samples ? info_->samples->size() / static_cast<std::size_t>(info_->channels) : 0;
}

const std::vector<float>& AudioClip::samples() const {
    return info_ && info_->samples ? *info_->samples : kNoSamples;
}

std::shared_ptr<const std::vector<float>> AudioClip::sampleData() const {
    // Null for a silent clip too; AudioMixer::take skips such voices.
    return info_ ? info_->samples : nullptr;
}

} // namespace mk
