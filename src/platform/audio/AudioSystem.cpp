/*
 * Keeps lists of the enabled sources and listeners, steps the sources' clocks at the end of a
 * frame and reports what is sounding. Starting a sound writes an event into a bounded journal,
 * while collectVoices() flattens the current state of the sources into a list for a mixer. The
 * lists hold raw pointers, so sources and listeners must unregister before they die, which their
 * destructors see to.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"

namespace mk {

AudioSystem::AudioSystem(Program&) {
    sources_.reserve(64);
    journal_.reserve(kJournalCapacity);
}

AudioSystem::~AudioSystem() {
    // sources that outlive us (the program tears the world down first) must not reach back
    for (AudioSource* s : sources_) s->slot_ = -1;
}

AudioSystem& AudioSystem::current() {
    return Program::current().system<AudioSystem>();
}

void AudioSystem::endFrame() {
    const double dt = Time::unscaledDeltaTime();
    const std::uint64_t frame = Time::frameCount();
    for (AudioSource* s : sources_) s->advance(dt, frame);
}

std::vector<AudioPlayEvent> AudioSystem::playLog() const {
    std::vector<AudioPlayEvent> out;
    out.reserve(journal_.size());
    for (std::size_t i = 0; i < journal_.size(); ++i)
        out.push_back(journal_[(journalNext_ + i) % journal_.size()]);
    return out;
}

std::size_t AudioSystem::playCount(std::string_view clipName) const {
    return static_cast<std::size_t>(std::count_if(
        journal_.begin(), journal_.end(), [&](const AudioPlayEvent& e) { return e.clip == clipName; }));
}

void AudioSystem::clearPlayLog() {
    journal_.clear();
    journalNext_ = 0;
}

void AudioSystem::recordPlay(const AudioSource& s, const AudioClip& clip, float volume, bool oneShot) {
    AudioPlayEvent* e = nullptr;
    if (journal_.size() < kJournalCapacity) {
        e = &journal_.emplace_back();
    } else {
        // overwrite in place so the strings keep their buffers
        e = &journal_[journalNext_];
        journalNext_ = (journalNext_ + 1) % kJournalCapacity;
    }
    e->source.assign(s.gameObject() ? s.gameObject()->name() : std::string_view{});
    e->clip.assign(clip.name());
    e->volume = volume;
    e->pitch = s.pitch();
    // A one-shot is never reported as looping, even when its source loops.
    e->loop = !oneShot && s.loop();
    e->oneShot = oneShot;
    e->muted = s.mute();
    e->frame = Time::frameCount();
}

void AudioSystem::collectVoices(std::vector<AudioVoice>& out) const {
    out.clear();
    for (const AudioSource* s : sources_) {
        auto voice = [&](const AudioClip& clip, double position, float scale, bool loop, bool oneShot) {
            AudioVoice& v = out.emplace_back();
            v.source = s;
            v.clip = clip;
            v.position = position;
            // Muting and silencing only zero the volume; the voice stays in the list with its
            // running position.
            v.volume = s->mute() || silenced_ ? 0.0f : s->volume() * scale;
            v.pitch = s->pitch();
            v.loop = loop;
            v.oneShot = oneShot;
            v.spatialBlend = s->spatialBlend();
            v.worldPosition = s->transform()->position();
            v.minDistance = s->minDistance();
            v.maxDistance = s->maxDistance();
            v.dopplerLevel = s->dopplerLevel();
        };
        // A paused source has playing_ false, so its main clip is left out, while its one-shots
        // are still listed.
        if (s->playing_) voice(s->clip_, s->position_, 1.0f, s->loop_, false);
        for (const AudioSource::OneShot& o : s->oneShots_)
            voice(o.clip, o.position, o.volumeScale, false, true);
    }
}

AudioListener* AudioSystem::listener() const {
    // Listeners are kept in the order they were added, so when the front one leaves, the next in
    // line takes over.
    return listeners_.empty() ? nullptr : listeners_.front();
}

void AudioSystem::add(AudioSource& s) {
    if (s.slot_ >= 0) return;
    s.slot_ = static_cast<int>(sources_.size());
    sources_.push_back(&s);
}

void AudioSystem::remove(AudioSource& s) {
    if (s.slot_ < 0) return;
    auto i = static_cast<std::size_t>(s.slot_);
    // The last source fills the gap, so removal needs no search but changes the order: removing
    // slot 1 of 4 moves slot 3 into slot 1. If s is itself the last, it is written onto itself, so
    // its slot must be set to -1 after this.
    sources_[i] = sources_.back();
    sources_[i]->slot_ = static_cast<int>(i);
    sources_.pop_back();
    s.slot_ = -1;
}

void AudioSystem::add(AudioListener& l) {
    if (std::find(listeners_.begin(), listeners_.end(), &l) != listeners_.end()) return;
    listeners_.push_back(&l);
    // Testing for exactly 2 keeps a third listener quiet; the warning returns if the count drops
    // below 2 and rises again.
    if (listeners_.size() == 2)
        Log::warn(
            "Two audio listeners are enabled; sound is heard at " +
            (listeners_.front()->gameObject() ? listeners_.front()->gameObject()->name() : std::string("?")));
}

void AudioSystem::remove(AudioListener& l) {
    std::erase(listeners_, &l);
}

} // namespace mk
