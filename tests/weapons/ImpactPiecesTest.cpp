/*
 * Checks two small effects: the marks a gun's resolver leaves on scenery, and the clink of an
 * ejected casing. The first group fires the resolver directly and counts the marks parented to the
 * wall it struck. The second builds a casing with an audio source and runs time forward to see
 * whether and when a clip starts. The sound preference is stored as text and is written before the
 * casing is created.
 */
#include <gtest/gtest.h>

#include "game/session/StoreManager.h"
#include "game/weapons/RayCastFire_Assault.h"
#include "game/weapons/shell.h"
#include "gamesupport/RigFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "support/TestProgram.h"

using namespace mk;
namespace scene = mk::test::scene;

namespace {

constexpr float kPiecesFrame = 0.02f;

struct PlainResolver : ::testing::Test {
    test::TestProgram program;
    RayCastFire_Assault* resolver = nullptr;

    void SetUp() override {
        World& w = program.world();
        resolver = w.create("Gun")->addComponent<RayCastFire_Assault>();
        // The template is named Impact, but the placed marks are looked up by the name BulletShot.
        resolver->impactnormal = w.createTemplate("Impact");
    }
    // Marks become children of what they hit, so searching the wall's own children also proves the
    // parenting.
    std::vector<GameObject*> shots(GameObject* wall) {
        std::vector<GameObject*> out;
        for (Transform* c : wall->transform()->children())
            if (c->gameObject()->name() == "BulletShot") out.push_back(c->gameObject());
        return out;
    }
};

TEST_F(PlainResolver, ScatteredShotsMarkUntaggedScenery) {
    // The box is 0.5 deep, so its near face lies at 10 - 0.25 = 9.75, and a spread of 0.1 there
    // reaches 0.975 to a side.
    GameObject* wall = scene::box(program.world(), "Wall", {0, 0, 10}, {20, 20, 0.5f});
    resolver->projectilecount = 20;
    resolver->fire();
    const auto marks = shots(wall);
    ASSERT_EQ(marks.size(), 20u);
    bool scattered = false;
    for (GameObject* m : marks) {
        const Vec3 p = m->transform()->position();
        // up to 0.1 of the forward axis sideways and up at 9.75 units out
        EXPECT_LE(std::fabs(p.x), 0.976f);
        EXPECT_LE(std::fabs(p.y), 0.976f);
        EXPECT_NEAR(p.z, 9.75f, 1e-3f);
        // A mark's up axis follows the face normal, which points back toward the gun along -z.
        EXPECT_NEAR(m->transform()->up().z, -1, 1e-3f);
        scattered = scattered || std::fabs(p.x) > 0.01f;
    }
    EXPECT_TRUE(scattered);
}

TEST_F(PlainResolver, TaggedSceneryAndFarWallsGetNothing) {
    GameObject* wood = scene::box(program.world(), "Wood", {0, 0, 10}, {20, 20, 0.5f}, "Wood");
    resolver->fire();
    EXPECT_TRUE(shots(wood).empty());
    program.world().destroy(wood);
    // The near wall has to be gone before the next shot, or it would stop the ray short of the far
    // one.
    program->frame(kPiecesFrame);
    // The near face is at 501 - 0.25 = 500.75, just out of range.
    GameObject* far = scene::box(program.world(), "Far", {0, 0, 501}, {20, 20, 0.5f});
    resolver->fire();
    EXPECT_TRUE(shots(far).empty()) << "beyond its 500 units";
}

struct Shell : ::testing::Test {
    test::TestProgram program;
    AudioSource* source = nullptr;
    GameObject* casing = nullptr;
    std::vector<AudioClip> sounds{AudioClip::silent("clink0", 0.3f), AudioClip::silent("clink1", 0.3f)};

    void makeCasing() {
        World& w = program.world();
        World::ConstructionScope scope(w);
        casing = w.create("Shell");
        source = casing->addComponent<AudioSource>();
        // Keeps the source quiet at creation, so isPlaying reports only a clip started later.
        source->setPlayOnCreate(false);
        auto* s = casing->addComponent<shell>();
        s->myAudioSource = source;
        s->shellsounds = sounds;
    }
};

TEST_F(Shell, ClinksOnceShortlyAfterItIsSwitchedOn) {
    Prefs::setString(StoreManager::ISPLAYING_SOUND, "true");
    makeCasing();
    program->runFor(0.3f, kPiecesFrame);
    EXPECT_FALSE(source->isPlaying());
    // The clink starts between 0.3 and 0.4 seconds, and its 0.3 second clip is still running at
    // this check.
    program->runFor(0.1f, kPiecesFrame);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->clip() == sounds[0] || source->clip() == sounds[1]);

    casing->setActive(false);
    casing->setActive(true);
    // The first clink ends by 0.7 seconds and this check falls at 0.8, so only a second clink can
    // satisfy it.
    program->runFor(0.4f, kPiecesFrame);
    EXPECT_TRUE(source->isPlaying()) << "every switch-on clinks again";
}

TEST_F(Shell, SilentWithTheSoundSwitchOff) {
    Prefs::setString(StoreManager::ISPLAYING_SOUND, "false");
    makeCasing();
    // At 0.5 seconds a clink would have started and not yet finished, so silence here is not just
    // a check made too late.
    program->runFor(0.5f, kPiecesFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Shell, BusySourceIsLeftAlone) {
    Prefs::setString(StoreManager::ISPLAYING_SOUND, "true");
    makeCasing();
    // Five seconds outlasts the whole run, so the source is still busy when the clink would be
    // due.
    const AudioClip busy = AudioClip::silent("busy", 5);
    source->setClip(busy);
    source->play();
    program->runFor(0.5f, kPiecesFrame);
    EXPECT_TRUE(source->clip() == busy);
}

} // namespace
