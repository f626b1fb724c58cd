/*
 * Creates video players for the selected back end and drives the registered ones each frame, first
 * passing on the mute state and then pumping. The list holds plain pointers that it does not own,
 * so a player has to be removed before it dies. Textures circulate between players through a spare
 * list.
 */
#include "platform/media/MediaSystem.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/media/MpvVideoPlayer.h"
#include "platform/media/SandboxVideoPlayer.h"
#include "platform/render/TextureRegistry.h"
#include "platform/services/Settings.h"

namespace mk {

MediaSystem::MediaSystem(Program&) {}

MediaSystem::~MediaSystem() {
    // Players outlive the system only in a program torn down with them still held; they
    // must not call back into it.
    if (!std::all_of(players_.begin(), players_.end(), [](VideoPlayer* p) { return p == nullptr; }))
        Log::error("MediaSystem: video players still held at program end");
}

MediaSystem& MediaSystem::current() {
    return Program::current().system<MediaSystem>();
}

// A back end set in code wins; otherwise the setting is read on every call, and an unknown value
// logs a warning each time.
MediaSystem::Backend MediaSystem::backend() const {
    if (backendChosen_) return backend_;
    const std::string chosen = Settings::getString("video");
    if (chosen == "sandbox") return Backend::Sandbox;
    if (chosen != "mpv") Log::warn("Setting video '" + chosen + "' is neither mpv nor sandbox; using mpv");
    return Backend::Mpv;
}

std::unique_ptr<VideoPlayer> MediaSystem::make() {
    if (backend() == Backend::Sandbox) return std::make_unique<SandboxVideoPlayer>(*this);
    return std::make_unique<MpvVideoPlayer>(*this);
}

// With no rule installed, videos are not muted.
bool MediaSystem::muted() const {
    return muteRule_ && muteRule_();
}

std::size_t MediaSystem::playerCount() const {
    return static_cast<std::size_t>(
        std::count_if(players_.begin(), players_.end(), [](VideoPlayer* p) { return p != nullptr; }));
}

void MediaSystem::beginFrame() {
    if (players_.empty()) return;
    // Asked once before the loop, so all players of this frame share one answer.
    const bool mute = muted();
    const float dt = Time::unscaledDeltaTime();
    pumping_ = true;
    // By index: a listener may make a player (appended, pumped this frame too) or destroy one.
    for (std::size_t i = 0; i < players_.size(); ++i) {
        if (VideoPlayer* p = players_[i]) p->setMuted(mute);
        // The slot is read again because the player may have left since the line above.
        if (VideoPlayer* p = players_[i]) p->pump(dt);
    }
    pumping_ = false;
    // Safe to compact now that no index is in use.
    std::erase(players_, nullptr);
}

void MediaSystem::add(VideoPlayer& player) {
    players_.push_back(&player);
}

void MediaSystem::remove(VideoPlayer& player) {
    const auto it = std::find(players_.begin(), players_.end(), &player);
    if (it == players_.end()) return;
    // Erasing during the pump would shift later players down one slot, and the loop would skip one
    // of them for this frame. Clearing the slot keeps the positions stable until beginFrame
    // compacts the list.
    if (pumping_)
        *it = nullptr;
    else
        players_.erase(it);
}

void MediaSystem::record(std::string what) {
    // Drops the oldest entry first, so the journal holds the latest 256.
    if (journal_.size() >= kJournalCapacity) journal_.erase(journal_.begin());
    journal_.push_back(std::move(what));
}

// The registry gets a new texture just when no spare is left; it starts as one opaque black pixel.
Texture MediaSystem::takeTexture() {
    if (!spareTextures_.empty()) {
        const Texture t = spareTextures_.back();
        spareTextures_.pop_back();
        return t;
    }
    return TextureRegistry::current().addSolid("video", 1, 1, Color{0, 0, 0, 1});
}

// The caller must stop using the texture, since the next takeTexture hands out this same one.
void MediaSystem::giveBack(Texture texture) {
    TextureRegistry::current().replace(texture, 1, 1, {0, 0, 0, 255});
    spareTextures_.push_back(texture);
}

} // namespace mk
