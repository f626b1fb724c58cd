#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/Texture.h"

namespace mk {

class Program;
class VideoPlayer;

/// The program's video players: makes them, pumps each once a frame (their events reach
/// the game then, on the main thread), mutes them by the game's sound setting, and keeps a
/// journal of what they were asked to do. Main thread only.
class MediaSystem : public EngineSystem {
public:
    enum class Backend {
        Mpv,     ///< libmpv: real decoding, sound only where the front end has speakers
        Sandbox, ///< no decoding: a file of the right shape plays for sandbox().seconds
    };
    /// What the sandbox back end pretends a playable file is.
    struct SandboxVideo {
        int width = 160;
        int height = 90;
        float seconds = 2;
        float framesPerSecond = 25;
        /// Each file plays as long as its header says (`seconds` where it says nothing): a
        /// headless run stands in for the real player on the game's clock, not the wall's.
        bool lengthOfFile = false;
    };

    explicit MediaSystem(Program& program);
    ~MediaSystem() override;
    MediaSystem(const MediaSystem&) = delete;
    MediaSystem& operator=(const MediaSystem&) = delete;
    /// The system of the running program.
    static MediaSystem& current();

    /// A new player of the chosen back end; the caller owns it.
    std::unique_ptr<VideoPlayer> make();
    /// The setting "video" ("mpv", or "sandbox" for tests) unless set here.
    Backend backend() const;
    void setBackend(Backend backend) {
        backend_ = backend;
        backendChosen_ = true;
    }
    SandboxVideo& sandbox() { return sandbox_; }

    /// Whether videos may reach the speakers (the window's front end turns it on); off, the
    /// sound is still decoded and timed, and nothing is heard.
    bool audioOutput() const { return audioOutput_; }
    void setAudioOutput(bool on) { audioOutput_ = on; }
    /// The game's rule for muting videos (its sound setting), asked once a frame while a
    /// player exists.
    void setMuteRule(std::function<bool()> rule) { muteRule_ = std::move(rule); }
    bool muted() const;

    /// What players were asked, oldest first ("prepare NAME", "play", "stop", "loop on");
    /// at most kJournalCapacity.
    const std::vector<std::string>& journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }
    static constexpr std::size_t kJournalCapacity = 256;

    std::size_t playerCount() const;

    int order() const override { return -120; } // after input, so a frame's taps see its video
    void beginFrame() override;

    // ---- called by VideoPlayer ----
    void add(VideoPlayer& player);
    void remove(VideoPlayer& player);
    void record(std::string what);
    /// A texture for a player's picture: one a destroyed player gave back, or a new one.
    Texture takeTexture();
    /// Shrinks it to one pixel (its memory goes) and keeps it for the next player.
    void giveBack(Texture texture);

private:
    std::vector<VideoPlayer*> players_; // null where one left while pumping
    std::vector<Texture> spareTextures_;
    std::vector<std::string> journal_;
    std::function<bool()> muteRule_;
    SandboxVideo sandbox_;
    Backend backend_ = Backend::Mpv;
    bool backendChosen_ = false;
    bool audioOutput_ = false;
    bool pumping_ = false;
};

} // namespace mk
