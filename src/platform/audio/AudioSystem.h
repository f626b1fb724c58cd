#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/EngineSystem.h"
#include "platform/math/Vec3.h"

namespace mk {

class AudioListener;
class AudioSource;
class Program;

/// One start of a sound, as the journal keeps it.
struct AudioPlayEvent {
    std::string source; ///< name of the source's object
    std::string clip;
    float volume = 1; ///< the source's volume (× the scale for a one-shot)
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool muted = false;
    std::uint64_t frame = 0; ///< Time::frameCount() when it started
};

/// A sound playing now, for the front end's mixer. Transient: the source pointer is only
/// good until the next frame.
struct AudioVoice {
    const AudioSource* source = nullptr;
    AudioClip clip;
    double position = 0; ///< seconds into the clip
    float volume = 1;    ///< already × the one-shot scale; 0 when muted
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    float spatialBlend = 0;
    Vec3 worldPosition{};
    float minDistance = 1;
    float maxDistance = 500;
    float dopplerLevel = 1;
};

/// Runs the playback clock of every enabled audio source and keeps a journal of what
/// started. Sound itself is the front end's: it reads collectVoices() each frame.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Program&);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    /// The system of the running program.
    static AudioSystem& current();

    /// Advances every playing voice by unscaled Δt × pitch; ends or wraps them at the clip end.
    void endFrame() override;

    /// Play events, oldest first; at most kJournalCapacity (older ones are dropped).
    std::vector<AudioPlayEvent> playLog() const;
    /// How many kept events started the clip with this name.
    std::size_t playCount(std::string_view clipName) const;
    void clearPlayLog();
    static constexpr std::size_t kJournalCapacity = 256;

    /// Fills `out` (cleared first) with every voice now sounding; reuse the vector each frame.
    void collectVoices(std::vector<AudioVoice>& out) const;
    /// Silences every voice (an ad on screen) without stopping any; collectVoices gives 0.
    void setSilenced(bool on) { silenced_ = on; }
    bool silenced() const { return silenced_; }
    /// The listener to mix for: the first enabled one on an active object, or null.
    AudioListener* listener() const;
    /// Enabled sources on active objects, playing or not.
    std::size_t sourceCount() const { return sources_.size(); }

    // ---- called by AudioSource and AudioListener ----
    void add(AudioSource& s);
    void remove(AudioSource& s);
    void add(AudioListener& l);
    void remove(AudioListener& l);
    void recordPlay(const AudioSource& s, const AudioClip& clip, float volume, bool oneShot);

private:
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<AudioPlayEvent> journal_; // ring buffer once full
    std::size_t journalNext_ = 0;
    bool silenced_ = false;
};

} // namespace mk
