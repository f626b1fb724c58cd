// The music a player hears: each scene's bed, the outcome jingles on the complete and fail pages
// of the shipped first level, and the music switch. Heard means mixed by the game's mixer at
// the game's rate, with no audio device.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "content/scenes/Install.h"
#include "content/scenes/ThemeScene.h"
#include "game/session/Levelshandler.h"
#include "game/session/StoreManager.h"
#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "gamesupport/ShippedGame.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "ui/pages/Page.h"

using namespace mk;

namespace {

// Loudness (RMS over both channels) of the named clip in the next tenth of a second of the mix.
float heard(const std::string& clip) {
    std::vector<AudioVoice> voices;
    AudioSystem::current().collectVoices(voices);
    std::erase_if(voices, [&](const AudioVoice& v) { return v.clip.name() != clip; });
    AudioMixer mixer(44100);
    mixer.take(voices, {}, {1, 0, 0});
    std::vector<float> out(2 * 4410);
    mixer.mix(out.data(), 4410);
    double sum = 0;
    for (float s : out) sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / double(out.size())));
}

// The clip on the level's music source, whether it loops, and whether it is playing.
struct Ambience {
    std::string clip;
    bool loop = false, playing = false;
};
Ambience ambience() {
    const AudioSource* s = UIcontrol::Obj ? UIcontrol::Obj->Ambiencesource.get() : nullptr;
    if (!s) return {};
    return {s->clip().name(), s->loop(), s->isPlaying()};
}

class MusicFlow : public ::testing::Test {
protected:
    test::ShippedGame game;

    // From the menu's Play into level 1, up to the tutorial's first help.
    void playLevelOne() {
        ASSERT_TRUE(game.launch());
        ASSERT_TRUE(game.pressPlay());
        ASSERT_EQ(game.scene(), content::ThemeScene::kName);
        ASSERT_TRUE(game.until([] { return Tutorialscript::Obj && Tutorialscript::Obj->count == 1; }, 12.0f));
    }
    static Page* page(Ref<Page> UIcontrol::*which) {
        return UIcontrol::Obj ? (UIcontrol::Obj.get()->*which).get() : nullptr;
    }
    // Every bullet into the air well above the first target, then No thanks on the add-bullets
    // page: the level fails.
    void missEveryBulletAndDecline() {
        ASSERT_FALSE(UIcontrol::Obj->AllAIproperties.empty());
        const Vec3 above =
            test::ShippedGame::aimPoint(*UIcontrol::Obj->AllAIproperties.front()) + Vec3{0, 4, 0};
        while (genericShooter::myScript->currentammo > 0 && !page(&UIcontrol::_addbulletpage)->isOpen()) {
            game.aimAndFire(above);
            if (HasFatalFailure()) return;
            game.frames(25); // the shot goes off and the bolt starts back
            ASSERT_TRUE(game.until([] { return !genericShooter::myScript->reloading(); }, 8.0f));
        }
        ASSERT_TRUE(game.until([] { return page(&UIcontrol::_addbulletpage)->isOpen(); }, 4.0f));
        game.frames(40); // No thanks grows in
        ASSERT_TRUE(game.tap(page(&UIcontrol::_addbulletpage)->gameObject(), "Nothanks"));
        ASSERT_TRUE(game.until([] { return page(&UIcontrol::_levelfailpage)->isOpen(); }, 2.0f));
        game.frames(2);
    }
};

TEST_F(MusicFlow, TheMenuPlaysItsBedAndTheMusicSwitchSilencesIt) {
    ASSERT_TRUE(game.launch());
    EXPECT_GT(heard("MusicMenu"), 0.01f);
    std::vector<AudioVoice> voices;
    AudioSystem::current().collectVoices(voices);
    const auto bed =
        std::find_if(voices.begin(), voices.end(), [](auto& v) { return v.clip.name() == "MusicMenu"; });
    ASSERT_NE(bed, voices.end());
    EXPECT_TRUE(bed->loop);

    // a player who turned the music off finds the menu quiet on the next launch
    Prefs::setString(StoreManager::ISPLAYING_Music, "false");
    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(heard("MusicMenu"), 0.0f);
}

// Each themed scene starts its own bed, looping, at the quiet level of an ambience.
TEST_F(MusicFlow, EachThemeStartsItsOwnBed) {
    ASSERT_TRUE(game.launch());
    for (int level : {1, 2, 3}) {
        const std::string scene = UIcontrol::levelSceneName(level);
        SCOPED_TRACE(scene);
        UIcontrol::Levelselected = level;
        game.program->scenes().load(scene);
        game.frames(3);
        const Ambience a = ambience();
        EXPECT_EQ(a.clip, "Music" + scene);
        EXPECT_TRUE(a.loop && a.playing);
        const float loud = heard("Music" + scene);
        EXPECT_GT(loud, 0.001f);
        EXPECT_LT(loud, 0.1f) << "under the shots, not over them";
        // and holds the same outcome jingles as the first level's scene
        const std::vector<AudioClip>& clips = UIcontrol::Obj->Bgsoundclips;
        ASSERT_EQ(clips.size(), 3u);
        EXPECT_EQ(clips[1].name(), "LevelComplete");
        EXPECT_EQ(clips[2].name(), "LevelFail");
        EXPECT_FALSE(clips[1].samples().empty() || clips[2].samples().empty());
    }
}

TEST_F(MusicFlow, CompletingLevelOnePlaysTheCompleteJingleOnceInPlaceOfTheBed) {
    playLevelOne();
    if (HasFatalFailure()) return;
    EXPECT_GT(heard("MusicTHEME1"), 0.0f);
    GameObject* level = game.program.world().find("LEVEL1");
    ASSERT_NE(level, nullptr);
    std::vector<AIBasescript*> targets;
    level->getComponentsInChildren(targets);
    for (AIBasescript* target : targets) {
        if (page(&UIcontrol::_levelcompletepage)->isOpen()) break;
        game.aimAndFire(test::ShippedGame::aimPoint(*target));
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game.until([&] { return target->Maximumshots <= 0; }, 6.0f)) << "the shot missed";
        // the hit camera follows the bullet home, then the rifle reloads
        ASSERT_TRUE(game.until(
            [] {
                return UIcontrol::Levelfinished ||
                       (!genericShooter::myScript->reloading() && !playercontroller::Showinghitcamera);
            },
            8.0f));
    }
    ASSERT_TRUE(game.until([] { return page(&UIcontrol::_levelcompletepage)->isOpen(); }, 8.0f));
    game.frames(2);
    const Ambience a = ambience();
    EXPECT_EQ(a.clip, "LevelComplete");
    EXPECT_TRUE(a.playing && !a.loop);
    EXPECT_GT(heard("LevelComplete"), 0.05f) << "at full volume, over the page";
    EXPECT_EQ(heard("MusicTHEME1"), 0.0f) << "the bed gives way to the jingle";
    ASSERT_TRUE(game.until([] { return !ambience().playing; }, 5.0f)) << "the jingle plays once";
}

TEST_F(MusicFlow, FailingLevelOnePlaysTheFailJingleAndRetryBringsTheBedBack) {
    playLevelOne();
    if (HasFatalFailure()) return;
    missEveryBulletAndDecline();
    if (HasFatalFailure()) return;
    const Ambience a = ambience();
    EXPECT_EQ(a.clip, "LevelFail");
    EXPECT_TRUE(a.playing && !a.loop);
    EXPECT_GT(heard("LevelFail"), 0.05f);
    EXPECT_EQ(heard("MusicTHEME1"), 0.0f);

    ASSERT_TRUE(game.tap(page(&UIcontrol::_levelfailpage)->gameObject(), "Retry"));
    ASSERT_TRUE(game.until([] { return ambience().clip == "MusicTHEME1" && ambience().playing; }, 10.0f))
        << "the level starts over with its bed";
    EXPECT_GT(heard("MusicTHEME1"), 0.0f);
}

// Music switched off on the level's HUD: the bed plays on to the end of the level, then the
// fail page is quiet and so is the retried level.
TEST_F(MusicFlow, WithTheMusicSwitchedOffInTheLevelTheFailPageAndTheRetryAreQuiet) {
    playLevelOne();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.tap(game.program.world().find("Canvas"), "MusicBtn"));
    EXPECT_EQ(Prefs::getString(StoreManager::ISPLAYING_Music), "false");
    EXPECT_GT(heard("MusicTHEME1"), 0.0f) << "the switch waits for the next piece";
    missEveryBulletAndDecline();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(ambience().playing);
    EXPECT_EQ(heard("LevelFail"), 0.0f);
    EXPECT_EQ(heard("MusicTHEME1"), 0.0f);

    ASSERT_TRUE(game.tap(page(&UIcontrol::_levelfailpage)->gameObject(), "Retry"));
    ASSERT_TRUE(
        game.until([] { return Tutorialscript::Obj && !page(&UIcontrol::_levelfailpage)->isOpen(); }, 10.0f));
    game.frames(5);
    EXPECT_FALSE(ambience().playing);
    EXPECT_EQ(heard("MusicTHEME1"), 0.0f);
}

} // namespace
