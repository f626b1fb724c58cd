#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace mk {

class AudioSystem;

/// Plays clips from a point in the scene. Playback runs on the audio clock (unscaled
/// time × pitch), so pausing the game's time does not pause sound. Disabling the source
/// or deactivating its object stops it, like stop(); with playOnCreate it starts again
/// when it is next enabled.
class AudioSource : public Behaviour {
    MK_COMPONENT(AudioSource, Behaviour)
public:
    AudioSource() = default;
    /// Copies the settings and clip; the copy is stopped.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    /// A different clip stops playback and puts the position back to 0; the same one changes nothing.
    void setClip(AudioClip clip);

    /// Starts the clip over from 0, or from the position given to setTime since the clock last
    /// moved. Without a clip, or while the source is disabled or inactive, it is logged (once
    /// until the source is next enabled) and ignored.
    void play();
    /// Stops the clip and every one-shot; the position goes back to 0.
    void stop();
    /// Holds the position; isPlaying() is false until unPause() (play() would start over).
    void pause();
    void unPause();
    /// The clip (not the one-shots) is sounding.
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    /// Playback position in seconds within the clip; 0 while stopped (unless set since).
    float time() const { return static_cast<float>(position_); }
    /// Moves the position (clamped to the clip); the next play() in this frame, or before the
    /// clock moves on, starts there.
    void setTime(float seconds);

    float volume() const { return volume_; }
    /// 0..1 (clamped).
    void setVolume(float v);
    float pitch() const { return pitch_; }
    /// Playback rate, 0..3 (clamped); 2 plays twice as fast and an octave up.
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    /// A muted source keeps playing (and its clock runs) but is not heard.
    void setMute(bool on) { mute_ = on; }
    float spatialBlend() const { return spatialBlend_; }
    /// 0 = flat (no position), 1 = fully positioned in the world (clamped).
    void setSpatialBlend(float b);
    float minDistance() const { return minDistance_; }
    /// Within this many units the source is heard at full volume.
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    /// Beyond this many units it no longer gets quieter.
    void setMaxDistance(float d);
    float dopplerLevel() const { return dopplerLevel_; }
    /// 0 turns the pitch shift of moving sources off; 0..5 (clamped).
    void setDopplerLevel(float d);
    bool playOnCreate() const { return playOnCreate_; }
    /// When set (the default), the clip starts each time the source becomes enabled.
    void setPlayOnCreate(bool on) { playOnCreate_ = on; }

    /// Plays `clip` once on top of whatever plays, at volume × `volumeScale`; it is not
    /// the source's clip and does not make isPlaying() true. At most kMaxOneShots at once
    /// (the oldest gives way).
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    static constexpr int kMaxOneShots = 16;

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        AudioClip clip;
        double position = 0;
        float volumeScale = 1;
        std::uint64_t startFrame = 0;
    };
    // Steps the clock by `seconds` of unscaled time; the frame that started a voice skips it.
    void advance(double seconds, std::uint64_t frame);
    bool canPlay(const char* what, bool needsClip);
    void finishPlayback();

    AudioClip clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    float dopplerLevel_ = 1;
    bool playOnCreate_ = true;

    bool playing_ = false;
    bool paused_ = false;
    bool seekPending_ = false;
    bool warned_ = false;
    double position_ = 0;
    std::uint64_t startFrame_ = 0;
    std::vector<OneShot> oneShots_;
    int slot_ = -1; // place in the audio system's list while enabled
};

} // namespace mk
