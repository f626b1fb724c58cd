#include "content/scenes/AssetWarmup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "content/look/AssetPaths.h"
#include "content/look/SoundBank.h"
#include "content/look/TextureBank.h"
#include "content/screens/BloodOverlay.h"

namespace mk::content {

MK_METHODS(AssetWarmup)

namespace {

// The names of the files in `folder` ending in `extension`, sorted so every run warms alike.
std::vector<std::string> namesIn(const std::filesystem::path& folder, const char* extension) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == extension) names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

void AssetWarmup::onStart() {
    // never empty, so each update has a job
    jobs_.push_back({Job::Kind::Blood, {}});
    for (std::string& n : namesIn(AssetPaths::root() / "textures", ".png"))
        jobs_.push_back({Job::Kind::Texture, std::move(n)});
    for (std::string& n : namesIn(AssetPaths::sounds(), ".wav"))
        jobs_.push_back({Job::Kind::Sound, std::move(n)});
}

void AssetWarmup::onUpdate() {
    if (!std::exchange(firstFrameShown_, true)) return; // that frame is the launch's, shown sooner
    const Job& job = jobs_[next_++];
    switch (job.kind) {
    case Job::Kind::Texture:
        TextureBank::warm(job.name);
        break;
    case Job::Kind::Sound:
        // a sound's stand-in does not depend on who asks, so reading it now is its first use
        SoundBank::get(job.name);
        break;
    case Job::Kind::Blood:
        BloodOverlay::warm();
        break;
    }
    if (next_ == jobs_.size()) setEnabled(false);
}

} // namespace mk::content
