#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mk {

/// A sound: name, length and shared, immutable sample data. Copies are cheap (one shared
/// handle) and all see the same samples. A default-constructed clip is null.
class AudioClip {
public:
    AudioClip() = default;

    /// Interleaved samples in [-1, 1]; a ragged tail of fewer than `channels` samples is dropped.
    /// A rate or channel count below 1 is logged and gives a null clip.
    static AudioClip fromSamples(std::string name, std::vector<float> interleaved, int sampleRate,
                                 int channels = 1);
    /// A clip of `seconds` that plays and ends like any other but has no samples (it is silent).
    static AudioClip silent(std::string name, float seconds, int sampleRate = 44100, int channels = 1);
    /// Decodes a WAV file image (see WavCodec); bad data is logged and gives a null clip.
    static AudioClip fromWav(std::string name, std::span<const std::uint8_t> bytes);
    /// Reads and decodes a WAV file, named after the file's stem; a missing file is logged.
    static AudioClip loadWav(const std::filesystem::path& file);

    bool isNull() const { return !info_; }
    explicit operator bool() const { return info_ != nullptr; }
    /// Same clip (made by the same call), not merely equal samples.
    bool operator==(const AudioClip& other) const { return info_ == other.info_; }

    /// Empty for a null clip.
    const std::string& name() const;
    /// Seconds; 0 for a null clip.
    float length() const;
    double lengthPrecise() const;
    int sampleRate() const;
    int channels() const;
    /// Samples per channel held in memory (0 for a silent clip).
    std::size_t frameCount() const;
    /// Interleaved samples, shared by every copy; empty for a silent or null clip.
    const std::vector<float>& samples() const;
    /// The shared sample buffer itself, for a mixer that wants to keep it alive; may be null.
    std::shared_ptr<const std::vector<float>> sampleData() const;

private:
    struct Info {
        std::string name;
        double length = 0;
        int sampleRate = 0;
        int channels = 0;
        std::shared_ptr<const std::vector<float>> samples;
    };
    explicit AudioClip(std::shared_ptr<const Info> info) : info_(std::move(info)) {}
    std::shared_ptr<const Info> info_;
};

} // namespace mk
