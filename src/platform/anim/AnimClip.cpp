/*
 * Builds keyframed clips and plays them onto a tree of objects. The builder methods pack their
 * values into Vec3 keys and pass through addTrack, which keeps every stored track non-empty and
 * sorted, as AnimTrack::evaluate needs. At playback, apply maps the time into the clip, then
 * resolves, evaluates and writes one track after another. fireEvents works separately on the
 * unwrapped playback times, because wrapped ones would not show that a loop boundary was crossed.
 */
#include "platform/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/OnceLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace mk {

// NaN and infinity also become 0, which the other methods treat as a clip without duration, so no
// division by it takes place.
AnimClip::AnimClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length > 0 && std::isfinite(length) ? length : 0.0f), loop_(loop) {}

AnimClip& AnimClip::addTrack(AnimTrack track) {
    // Without keys, evaluate gives a zero vector, which would move the object to its origin or
    // scale it to nothing.
    if (track.keys.empty()) {
        Log::warn("Animation " + name_ + ": track on '" + track.path + "' has no keys and is left out");
        return *this;
    }
    // Stable, so two keys at the same time keep the given order and can make a jump: 0 then 5 at 1
    // s heads for 0 and reads 5 from 1 s on.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    tracks_.push_back(std::move(track));
    return *this;
}

AnimClip& AnimClip::position(std::string path, std::vector<AnimKey> keys) {
    return addTrack({std::move(path), AnimProperty::LocalPosition, {}, std::move(keys)});
}

AnimClip& AnimClip::eulerAngles(std::string path, std::vector<AnimKey> keys) {
    return addTrack({std::move(path), AnimProperty::LocalEulerAngles, {}, std::move(keys)});
}

AnimClip& AnimClip::scale(std::string path, std::vector<AnimKey> keys) {
    return addTrack({std::move(path), AnimProperty::LocalScale, {}, std::move(keys)});
}

AnimClip& AnimClip::active(std::string path, std::vector<std::pair<float, bool>> keys) {
    std::vector<AnimKey> k;
    k.reserve(keys.size());
    for (auto [t, on] : keys) k.push_back({t, {on ? 1.0f : 0.0f, 0, 0}});
    return addTrack({std::move(path), AnimProperty::Active, {}, std::move(k)});
}

AnimClip& AnimClip::number(std::string path, std::string method, std::vector<std::pair<float, float>> keys) {
    std::vector<AnimKey> k;
    k.reserve(keys.size());
    for (auto [t, v] : keys) k.push_back({t, {v, 0, 0}});
    return addTrack({std::move(path), AnimProperty::Float, std::move(method), std::move(k)});
}

AnimClip& AnimClip::event(float time, std::string method) {
    events_.push_back({time, std::move(method)});
    return *this;
}

const AnimTrack* AnimClip::findTrack(std::string_view path, AnimProperty property,
                                     std::string_view method) const {
    for (const AnimTrack& t : tracks_)
        if (t.property == property && t.path == path && t.method == method) return &t;
    return nullptr;
}

double AnimClip::localTime(double time) const {
    const double len = length_;
    if (len <= 0) return 0;
    // With length 2, 5 s becomes 1 s and -0.5 s becomes 1.5 s; exactly 2 s is already 0 again.
    if (loop_) {
        double r = std::fmod(time, len);
        return r < 0 ? r + len : r;
    }
    return time < 0 ? 0 : (time > len ? len : time);
}

Transform* AnimClip::resolve(Transform& root, std::string_view path, OnceLog& missing,
                             std::string_view clip) {
    if (path.empty()) return &root;
    Transform* t = root.find(path);
    if (!t) {
        std::string text = "Animation ";
        text.append(clip).append(": no object '").append(path).append("' under ").append(root.name());
        missing.warn(path, text);
    }
    return t;
}

void AnimClip::write(Transform& target, const AnimTrack& track, Vec3 value) {
    switch (track.property) {
    case AnimProperty::LocalPosition:
        target.setLocalPosition(value);
        break;
    case AnimProperty::LocalEulerAngles:
        target.setLocalEulerAngles(value);
        break;
    case AnimProperty::LocalScale:
        target.setLocalScale(value);
        break;
    case AnimProperty::Active:
        target.gameObject()->setActive(value.x != 0.0f);
        break;
    case AnimProperty::Float:
        target.gameObject()->sendMessage(track.method, Value(value.x));
        break;
    }
}

void AnimClip::apply(Transform& root, double time, OnceLog& missing) const {
    // The time is wrapped as a double before it is narrowed, so a long-running loop keeps its
    // precision.
    const auto t = static_cast<float>(localTime(time));
    for (const AnimTrack& track : tracks_)
        if (Transform* target = resolve(root, track.path, missing, name_))
            write(*target, track, track.evaluate(t));
}

void AnimClip::fireEvents(GameObject& target, double from, double to, bool includeFrom) const {
    if (events_.empty() || (from == to && !includeFrom)) return;
    const bool forward = from <= to;
    const double lo = forward ? from : to;
    const double hi = forward ? to : from;
    // The previous step's end already covered this start; leaving it out keeps an event on the
    // boundary from firing twice.
    const bool loOpen = forward && !includeFrom;
    const bool hiOpen = !forward && !includeFrom;
    const double len = length_;
    for (const AnimEvent& e : events_) {
        double at = e.time;
        if (loop_ && len > 0) {
            // the first pass over the event at or after lo
            double k = std::ceil((lo - at) / len);
            // With length 2, an event at 0.5 and a move from 1 to 3, k is 1 and the event is met
            // at 2.5; k never goes below 0, so nothing fires before the event's own time.
            at += (k > 0 ? k : 0) * len;
            if (at < lo || (loOpen && at <= lo)) at += len; // rounding, or the open end
        } else if (loOpen && at <= lo) {
            continue;
        }
        if (at < lo || at > hi || (hiOpen && at >= hi)) continue;
        target.sendMessage(e.method, {}, true);
    }
}

} // namespace mk
