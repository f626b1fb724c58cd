#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/anim/AnimClip.h"

namespace mk {

class ClipPlayer;

/// Playback state of one clip of a ClipPlayer. Game code may set the speed and the time
/// before play() to change how the next playback runs.
class ClipState {
public:
    explicit ClipState(std::shared_ptr<const AnimClip> clip) : clip_(std::move(clip)) {}

    const AnimClip& clip() const { return *clip_; }
    const std::string& name() const { return clip_->name(); }
    /// Seconds.
    float length() const { return clip_->length(); }
    /// Seconds since the start of this playback (grows across loops); 0 at rest.
    float time() const { return static_cast<float>(time_); }
    /// Where playback is, or where the next play() starts when set before it.
    void setTime(float seconds);
    /// time / length; the integer part counts loops.
    float normalizedTime() const;
    void setNormalizedTime(float t) { setTime(t * length()); }
    float speed() const { return speed_; }
    /// Rate of this clip, kept across plays; negative plays backwards.
    void setSpeed(float s) { speed_ = s; }
    bool isPlaying() const { return playing_; }

private:
    friend class ClipPlayer;
    std::shared_ptr<const AnimClip> clip_;
    double time_ = 0;
    float speed_ = 1;
    bool playing_ = false;
    bool seekPending_ = false; // setTime since the last start: play() keeps the time
    bool fresh_ = false;       // events at the start time have not fired yet
    std::uint64_t startFrame_ = 0;
};

} // namespace mk
