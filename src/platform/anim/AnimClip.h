#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimTrack.h"
#include "platform/math/Vec3.h"

namespace mk {

class GameObject;
class OnceLog;
class Transform;

/// A method called by name on the animated object's components when playback passes `time`.
struct AnimEvent {
    float time = 0;
    std::string method;
};

/// Keyframed transform tracks and events over a length, looping or not. Built once by
/// content code and shared read-only by every player.
class AnimClip {
public:
    AnimClip() = default;
    /// `length` in seconds (negative counts as 0).
    AnimClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }

    // Builders; keys may come in any order. Each returns the clip for chaining.
    AnimClip& position(std::string path, std::vector<AnimKey> keys);
    AnimClip& eulerAngles(std::string path, std::vector<AnimKey> keys);
    AnimClip& scale(std::string path, std::vector<AnimKey> keys);
    AnimClip& active(std::string path, std::vector<std::pair<float, bool>> keys);
    /// Each evaluation calls `method` (registered by name) with the interpolated number.
    AnimClip& number(std::string path, std::string method, std::vector<std::pair<float, float>> keys);
    AnimClip& event(float time, std::string method);

    const std::vector<AnimTrack>& tracks() const { return tracks_; }
    const std::vector<AnimEvent>& events() const { return events_; }
    /// The track animating this property of this path, or null.
    const AnimTrack* findTrack(std::string_view path, AnimProperty property, std::string_view method) const;

    /// Seconds of playback mapped into the clip: wrapped when looping, else clamped to [0, length].
    double localTime(double time) const;
    /// Writes every track at playback time `time` to the objects under `root`; paths that
    /// are missing are reported once through `missing`.
    void apply(Transform& root, double time, OnceLog& missing) const;
    /// Calls each event met as playback moves from `from` to `to` (playback seconds, either
    /// direction) on the components of `target`, once per call even if several loops pass;
    /// `from` itself counts when `includeFrom`. An event nobody answers is logged.
    void fireEvents(GameObject& target, double from, double to, bool includeFrom) const;

    /// The object a path names under `root`, or null (logged once through `missing`).
    static Transform* resolve(Transform& root, std::string_view path, OnceLog& missing,
                              std::string_view clip);
    /// Puts one track value on its target.
    static void write(Transform& target, const AnimTrack& track, Vec3 value);

private:
    AnimClip& addTrack(AnimTrack track);
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimTrack> tracks_;
    std::vector<AnimEvent> events_;
};

} // namespace mk
