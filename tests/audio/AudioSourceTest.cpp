/*
 * Tests sound playback without listening to it: silent clips of known length supply the timing,
 * and the audio system's journal and voice list show what would be heard. A source is filled in
 * during construction, started by hand or on creation, and advanced by running frames of 0.1 s.
 * The source's own clock and flags are then checked, along with the records the system keeps.
 * Source settings reach those records too, so volume, pitch and mute are checked there as well as
 * on the source.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestProgram.h"

using namespace mk;

namespace {

// A one-second clip at normal pitch lasts ten frames. Most checks look one frame before and after
// an end, so rounding on the exact frame does not matter.
constexpr float kFrame = 0.1f;

struct Audio : ::testing::Test {
    test::TestProgram program;
    World& world() { return program.world(); }
    AudioSystem& audio() { return AudioSystem::current(); }

    // A source filled in before it is created, as a scene builder does.
    AudioSource* source(const std::string& name, AudioClip clip, bool playOnCreate = false) {
        GameObject* go = world().create(name);
        // Without the scope the source would come alive inside addComponent, before it has its
        // clip and its play-on-create setting.
        World::ConstructionScope scope(world());
        auto* s = go->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        s->setPlayOnCreate(playOnCreate);
        return s;
    }
    void frames(int n) { program->runFrames(n, kFrame); }
};

TEST_F(Audio, NonLoopingSourcePlaysUntilItsClipEndsThenStops) {
    AudioSource* s = source("Gun", AudioClip::silent("ready", 1.0f));
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    frames(4);
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    frames(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.9f, 1e-4f);
    // The total is 1.1 s, just past the end of the one-second clip.
    frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f); // a finished clip is back at the start
}

TEST_F(Audio, LoopingSourceWrapsAtTheClipEnd) {
    AudioSource* s = source("Ambience", AudioClip::silent("bg", 1.0f));
    s->setLoop(true);
    s->play();
    // Two and a half passes leave the position at 0.5; a source reports the time within the
    // current pass and not the total.
    frames(25);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
}

TEST_F(Audio, PitchScalesTheTimeToTheEnd) {
    struct Case {
        float pitch;
        int stillPlayingAfter; // frames of 0.1 s
        int stoppedAfter;
    };
    // The clip takes 1 / (0.1 x pitch) frames: 10, 5, 20 and 3.3. At pitch 3, three frames reach
    // 0.9 and the fourth passes the end.
    for (Case c : {Case{1.0f, 9, 11}, Case{2.0f, 4, 6}, Case{0.5f, 19, 21}, Case{3.0f, 3, 4}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* s = source("p", AudioClip::silent("clip", 1.0f));
        s->setPitch(c.pitch);
        s->play();
        frames(c.stillPlayingAfter);
        EXPECT_TRUE(s->isPlaying());
        frames(c.stoppedAfter - c.stillPlayingAfter);
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(Audio, TimeScaleZeroDoesNotPauseSound) {
    AudioSource* s = source("Ui", AudioClip::silent("click", 1.0f));
    s->play();
    Time::setTimeScale(0);
    // The source's clock follows real frame time and not scaled time, so interface sounds go on
    // while the game is paused.
    frames(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    frames(6);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, PlayOnCreateStartsWhenTheObjectComesAlive) {
    AudioSource* on = source("on", AudioClip::silent("hum", 1.0f), true);
    AudioSource* off = source("off", AudioClip::silent("hum", 1.0f), false);
    EXPECT_TRUE(on->isPlaying());
    EXPECT_FALSE(off->isPlaying());

    // created under an inactive parent: nothing until it is first activated
    GameObject* parent = world().create("parent");
    // The parent is switched off before the child exists, so the source is inactive when its
    // construction scope closes.
    parent->setActive(false);
    GameObject* child = world().create("child", parent->transform());
    AudioSource* later = nullptr;
    {
        World::ConstructionScope scope(world());
        // Play-on-create is not set here, so the sound that starts on activation shows that it is
        // on by default.
        later = child->addComponent<AudioSource>();
        later->setClip(AudioClip::silent("hum", 1.0f));
    }
    EXPECT_FALSE(later->isPlaying());
    parent->setActive(true);
    EXPECT_TRUE(later->isPlaying());
    // The count covers the first source and the late one; the source with the setting off adds
    // nothing.
    EXPECT_EQ(audio().playCount("hum"), 2u);
}

TEST_F(Audio, DisablingStopsAndReenablingReplaysOnlyWithPlayOnCreate) {
    AudioSource* auto_ = source("auto", AudioClip::silent("a", 2.0f), true);
    AudioSource* manual = source("manual", AudioClip::silent("m", 2.0f), false);
    manual->play();
    frames(3);
    // One source is disabled itself and the other through its object; both must stop and rewind.
    auto_->setEnabled(false);
    manual->gameObject()->setActive(false);
    EXPECT_FALSE(auto_->isPlaying());
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_FLOAT_EQ(manual->time(), 0.0f);
    frames(3); // a stopped source's clock does not run
    auto_->setEnabled(true);
    manual->gameObject()->setActive(true);
    // The replay begins at 0 and not at the 0.3 s reached before. The manual source was playing
    // too, but being enabled again does not resume it.
    EXPECT_TRUE(auto_->isPlaying());
    EXPECT_FLOAT_EQ(auto_->time(), 0.0f);
    EXPECT_FALSE(manual->isPlaying());
}

TEST_F(Audio, PlayStartsAtTheTimeSetBeforeItElseFromZero) {
    AudioSource* s = source("Gun", AudioClip::silent("reload", 2.0f));
    s->setTime(1.5f);
    s->play();
    EXPECT_FLOAT_EQ(s->time(), 1.5f);
    // Three frames from 1.5 give 1.8. The starting time was used up by the first play, which is
    // why the next one begins at 0.
    frames(3);
    EXPECT_NEAR(s->time(), 1.8f, 1e-4f);
    s->play(); // restart: no time was set since the last start
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->setTime(9.0f); // clamped to the clip
    EXPECT_FLOAT_EQ(s->time(), 2.0f);
}

TEST_F(Audio, PauseHoldsThePositionAndUnpauseResumes) {
    AudioSource* s = source("Music", AudioClip::silent("song", 2.0f));
    s->play();
    frames(5);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // These frames must not count: the position stays at 0.5, and five frames after resuming bring
    // it to 1.0.
    frames(5);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    s->unPause();
    frames(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 1.0f, 1e-4f);
}

TEST_F(Audio, ChangingTheClipStops) {
    AudioSource* s = source("Voice", AudioClip::silent("one", 2.0f));
    s->play();
    frames(2);
    AudioClip two = AudioClip::silent("two", 2.0f);
    // A position in the old clip means nothing in the new one, so the source rewinds and needs
    // another play before the new clip is heard.
    s->setClip(two);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->play();
    EXPECT_EQ(audio().playLog().back().clip, "two");
}

TEST_F(Audio, JournalRecordsEachStartWithItsSettings) {
    AudioSource* s = source("FireSource", AudioClip::silent("shot", 0.3f));
    s->setVolume(0.25f);
    s->setPitch(1.05f);
    // Moves the frame counter to 2, the number the first entry must carry.
    frames(2);
    s->play();
    // Mute is set between the two starts, so only the second entry is marked. An entry keeps the
    // settings from the moment of its start.
    s->setMute(true);
    s->playOneShot(AudioClip::silent("empty", 0.1f), 0.5f);
    const std::vector<AudioPlayEvent> log = audio().playLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].source, "FireSource");
    EXPECT_EQ(log[0].clip, "shot");
    EXPECT_FLOAT_EQ(log[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(log[0].pitch, 1.05f);
    EXPECT_EQ(log[0].frame, 2u);
    EXPECT_FALSE(log[0].oneShot);
    EXPECT_FALSE(log[0].muted);
    EXPECT_EQ(log[1].clip, "empty");
    // A one-shot's volume is the source's 0.25 times its own 0.5. Muting is recorded as a flag and
    // leaves this number alone.
    EXPECT_FLOAT_EQ(log[1].volume, 0.125f);
    EXPECT_TRUE(log[1].oneShot);
    EXPECT_TRUE(log[1].muted);
}

TEST_F(Audio, JournalKeepsTheNewestEventsWhenFull) {
    AudioSource* s = source("s", {});
    // Overfilling by 44 pushes out c0 to c43, so the oldest entry left is c44. The journal reads
    // from oldest to newest.
    const std::size_t total = AudioSystem::kJournalCapacity + 44;
    for (std::size_t i = 0; i < total; ++i) {
        s->setClip(AudioClip::silent("c" + std::to_string(i), 1.0f));
        s->play();
    }
    const std::vector<AudioPlayEvent> log = audio().playLog();
    ASSERT_EQ(log.size(), AudioSystem::kJournalCapacity);
    EXPECT_EQ(log.front().clip, "c44");
    EXPECT_EQ(log.back().clip, "c" + std::to_string(total - 1));
    audio().clearPlayLog();
    EXPECT_TRUE(audio().playLog().empty());
}

TEST_F(Audio, OneShotsPlayBesideTheClipAndEndOnTheirOwn) {
    AudioSource* s = source("Gun", AudioClip::silent("reload", 2.0f));
    s->playOneShot(AudioClip::silent("click", 0.25f));
    EXPECT_FALSE(s->isPlaying()); // a one-shot is not the source's clip
    EXPECT_EQ(s->oneShotCount(), 1);
    // Two frames are 0.2 s, still within the 0.25 s click; the third takes it to 0.3 and frees its
    // slot.
    frames(2);
    EXPECT_EQ(s->oneShotCount(), 1);
    frames(1);
    EXPECT_EQ(s->oneShotCount(), 0);

    // Starting more than the limit must leave the count at the limit. Stopping the source then
    // ends its one-shots as well as its clip.
    for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) s->playOneShot(AudioClip::silent("tick", 1.0f));
    EXPECT_EQ(s->oneShotCount(), AudioSource::kMaxOneShots);
    s->stop();
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(Audio, VoicesCarryWhatTheMixerNeeds) {
    AudioSource* s = source("Target", AudioClip::silent("hit", 1.0f));
    s->transform()->setPosition({3, 1, 20});
    s->setSpatialBlend(1);
    s->setMinDistance(5);
    s->setMaxDistance(15);
    s->setDopplerLevel(0);
    s->setVolume(0.8f);
    s->setLoop(true);
    s->play();
    s->playOneShot(AudioClip::silent("crack", 1.0f), 0.5f);
    source("Idle", AudioClip::silent("never", 1.0f)); // enabled but silent: no voice
    frames(2);

    std::vector<AudioVoice> voices;
    audio().collectVoices(voices);
    ASSERT_EQ(voices.size(), 2u);
    // The order of the voices is not assumed, so the one-shot flag tells them apart.
    const AudioVoice& main = voices[0].oneShot ? voices[1] : voices[0];
    const AudioVoice& shot = voices[0].oneShot ? voices[0] : voices[1];
    EXPECT_EQ(main.source, s);
    EXPECT_EQ(main.clip.name(), "hit");
    EXPECT_NEAR(main.position, 0.2, 1e-4);
    EXPECT_FLOAT_EQ(main.volume, 0.8f);
    EXPECT_TRUE(main.loop);
    EXPECT_FLOAT_EQ(main.spatialBlend, 1.0f);
    EXPECT_EQ(main.worldPosition, (Vec3{3, 1, 20}));
    EXPECT_FLOAT_EQ(main.minDistance, 5.0f);
    EXPECT_FLOAT_EQ(main.maxDistance, 15.0f);
    EXPECT_FLOAT_EQ(main.dopplerLevel, 0.0f);
    EXPECT_EQ(shot.clip.name(), "crack");
    // The source's 0.8 times the one-shot's 0.5. The one-shot does not loop even though its source
    // does.
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_FALSE(shot.loop);

    s->setMute(true);
    // The same vector is passed again and must be refilled, not added to, or the earlier voices
    // with their old volumes would fail the check. Muting reaches the mixer as volume 0.
    audio().collectVoices(voices);
    for (const AudioVoice& v : voices) EXPECT_FLOAT_EQ(v.volume, 0.0f);
}

TEST_F(Audio, SettingsAreClampedToTheirRanges) {
    // An empty clip will do, because settings can be changed without one. The limits shown are at
    // most 1 for volume, at most 5 for doppler level, and at least 0 for pitch, spatial blend and
    // minimum distance.
    AudioSource* s = source("s", {});
    s->setVolume(1.7f);
    s->setPitch(-1);
    s->setSpatialBlend(-0.5f);
    s->setDopplerLevel(9);
    s->setMinDistance(-3);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_FLOAT_EQ(s->pitch(), 0.0f);
    EXPECT_FLOAT_EQ(s->spatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(s->dopplerLevel(), 5.0f);
    EXPECT_FLOAT_EQ(s->minDistance(), 0.0f);
}

TEST_F(Audio, PlayingWithoutAClipOrWhileDisabledIsLoggedOnceAndIgnored) {
    AudioSource* empty = source("Empty", {});
    empty->play();
    // The second attempt must not add another message.
    empty->play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(Log::count("AudioSource Empty: cannot play without a clip"), 1u);

    AudioSource* off = source("Off", AudioClip::silent("x", 1.0f));
    off->setEnabled(false);
    off->play();
    off->playOneShot(AudioClip::silent("y", 1.0f));
    EXPECT_FALSE(off->isPlaying());
    EXPECT_EQ(off->oneShotCount(), 0);
    EXPECT_TRUE(Log::contains("AudioSource Off: cannot play while it is disabled or inactive"));
    // Refused starts leave no journal entry, neither for the source without a clip nor for the
    // disabled one.
    EXPECT_TRUE(audio().playLog().empty());
}

TEST_F(Audio, CopiesKeepTheSettingsButStartStopped) {
    AudioSource* s = source("Voice", AudioClip::silent("line", 2.0f));
    s->setVolume(0.3f);
    s->setLoop(true);
    s->play();
    // The original is playing at this point, so the copy has to drop the playback state while
    // keeping clip, volume and loop.
    GameObject* copy = world().instantiate(*s->gameObject());
    auto* c = copy->getComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->clip(), s->clip());
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_TRUE(c->loop());
    frames(1);
    world().destroy(copy);
    // The count is read after a frame has passed since destroy; by then only the original may
    // still be registered.
    frames(1);
    EXPECT_EQ(audio().sourceCount(), 1u);
}

TEST_F(Audio, TheFirstEnabledListenerIsTheOneHeard) {
    EXPECT_EQ(audio().listener(), nullptr);
    auto* a = world().create("Main Camera")->addComponent<AudioListener>();
    EXPECT_EQ(audio().listener(), a);
    // A second enabled listener earns a warning but does not take over. It is heard only once the
    // first is disabled.
    auto* b = world().create("Hit Camera")->addComponent<AudioListener>();
    EXPECT_TRUE(Log::containsFragment("Two audio listeners"));
    a->setEnabled(false);
    EXPECT_EQ(audio().listener(), b);
}

} // namespace
