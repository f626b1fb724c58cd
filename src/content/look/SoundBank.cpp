/*
 * Turns a sound name into a clip, reading the disk on the first request for a name and answering
 * later ones from a map that lasts until the static reset empties it.
 */
#include "content/look/SoundBank.h"

#include <map>
#include <system_error>

#include "content/look/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace mk::content {

namespace {
std::map<std::string, AudioClip, std::less<>>& cache() {
    static std::map<std::string, AudioClip, std::less<>> clips;
    return clips;
}
} // namespace

MK_STATIC_RESET {
    cache().clear();
}

AudioClip SoundBank::get(const std::string& name) {
    auto& clips = cache();
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    const auto file = AssetPaths::sounds() / (name + ".wav");
    AudioClip clip;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) clip = AudioClip::loadWav(file);
    if (!clip) {
        Log::warn("Sound " + name + ": no usable " + file.string() + ", playing silence");
        clip = AudioClip::silent(name, 0.2f);
    }
    // Silent clips are stored too, so a failed name is neither looked up on disk nor warned about
    // again until the reset.
    clips.emplace(name, clip);
    return clip;
}

} // namespace mk::content
