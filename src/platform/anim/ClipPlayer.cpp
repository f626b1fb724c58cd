/*
 * Plays named clips on the object's hierarchy, one at a time when started through play(), which
 * stops the others. Each update moves a playing state's time, fires the clip events passed on the
 * way, writes the pose and then stops a non-looping clip that has reached its end. Event handlers
 * may call back into the player in the middle of this, so the update checks its state again after
 * firing them.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"

namespace mk {

MK_METHODS(ClipPlayer)

ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Behaviour(other), defaultClip_(other.defaultClip_), playAutomatically_(other.playAutomatically_) {
    states_.reserve(other.states_.size());
    // Only clip and speed carry over; time and playing status are not copied. The clip itself is
    // shared.
    for (const ClipState& s : other.states_) {
        ClipState& copy = states_.emplace_back(s.clip_);
        copy.speed_ = s.speed_;
    }
}

ClipState& ClipPlayer::addClip(AnimClip clip) {
    return addClip(std::make_shared<const AnimClip>(std::move(clip)));
}

ClipState& ClipPlayer::addClip(std::shared_ptr<const AnimClip> clip) {
    if (!clip) clip = std::make_shared<const AnimClip>();
    for (ClipState& s : states_)
        if (s.name() == clip->name()) {
            // Replacing a clip of the same name builds a new state, so the old speed, time and
            // playing status are dropped.
            s = ClipState(std::move(clip));
            return s;
        }
    return states_.emplace_back(std::move(clip));
}

void ClipPlayer::setDefaultClip(std::string_view name) {
    defaultClip_ = name;
}

ClipState* ClipPlayer::find(std::string_view name) const {
    auto it =
        std::find_if(states_.begin(), states_.end(), [&](const ClipState& s) { return s.name() == name; });
    return it == states_.end() ? nullptr : const_cast<ClipState*>(&*it);
}

// Unlike find(), logs a missing name, once per name.
ClipState* ClipPlayer::lookup(std::string_view name) const {
    ClipState* s = find(name);
    if (!s && !nameWarnings_.seen(name))
        nameWarnings_.warn(name, "ClipPlayer " + (gameObject() ? gameObject()->name() : std::string("?")) +
                                     ": no clip '" + std::string(name) + "'");
    return s;
}

ClipState* ClipPlayer::state(std::string_view name) {
    return lookup(name);
}
const ClipState* ClipPlayer::state(std::string_view name) const {
    return lookup(name);
}

void ClipPlayer::stopState(ClipState& s) {
    s.playing_ = false;
    s.seekPending_ = false;
    s.time_ = 0;
}

bool ClipPlayer::play(std::string_view name) {
    ClipState* s = lookup(name);
    if (!s) return false;
    for (ClipState& other : states_)
        if (&other != s && other.playing_) stopState(other);
    // A pending seek keeps the time already set. Otherwise a clip of length 2 at speed -1 starts
    // at 2 and runs down to 0.
    if (!s->seekPending_) s->time_ = s->speed_ < 0 ? s->length() : 0.0f; // backwards starts from the end
    s->seekPending_ = false;
    s->playing_ = true;
    s->fresh_ = true;
    s->startFrame_ = Time::frameCount();
    return true;
}

void ClipPlayer::stop() {
    for (ClipState& s : states_) stopState(s);
}

void ClipPlayer::stop(std::string_view name) {
    if (ClipState* s = lookup(name)) stopState(*s);
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing_; });
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const ClipState* s = lookup(name);
    return s && s->playing_;
}

void ClipPlayer::onEnable() {
    if (playAutomatically_ && !defaultClip_.empty() && !isPlaying()) play(defaultClip_);
}

void ClipPlayer::onUpdate() {
    const double dt = Time::deltaTime();
    const std::uint64_t frame = Time::frameCount();
    const std::size_t count = states_.size();
    // by index: a clip event may add clips (and move the states) or stop this one
    for (std::size_t i = 0; i < count && i < states_.size(); ++i) {
        if (!states_[i].playing_) continue;
        const AnimClip& clip = *states_[i].clip_;
        // Holds the clip alive while events run, as a handler may replace the state that owns it,
        // and lets the check below notice the replacement.
        const std::shared_ptr<const AnimClip> keep = states_[i].clip_;
        bool ended = false;
        // A clip started this frame shows its starting pose first and advances from the next
        // frame.
        if (states_[i].startFrame_ != frame && dt > 0) {
            ClipState& s = states_[i];
            const double len = clip.length();
            const double from = s.time_;
            s.time_ += dt * s.speed_;
            s.seekPending_ = false;
            if (!clip.loop()) ended = s.speed_ >= 0 ? s.time_ >= len : s.time_ <= 0;
            const bool fresh = s.fresh_;
            // Cleared before events fire, so finding it set afterwards means a handler restarted
            // this clip.
            s.fresh_ = false;
            if (!clip.events().empty()) {
                // Without looping, the event range stays inside the clip: length 1, time 0.9 and a
                // step of 0.2 give 0.9 to 1.0. Looping clips pass the unwrapped times.
                const double to = clip.loop() ? s.time_ : std::clamp(s.time_, 0.0, len);
                clip.fireEvents(*gameObject(), clip.loop() ? from : std::clamp(from, 0.0, len), to, fresh);
                if (i >= states_.size() || states_[i].clip_ != keep || !states_[i].playing_ ||
                    states_[i].fresh_)
                    continue;
            }
        }
        clip.apply(*transform(), states_[i].time_, pathWarnings_);
        // Comes after the pose is written, because stopState rewinds the time to 0 and the end
        // pose would be lost.
        if (ended) stopState(states_[i]);
    }
}

} // namespace mk
