/*
 * Checks what one shot does to the world: whether the bullet flies, which hole and surface effect
 * appear, and whether the missed indicator shows. Shots are made either by a full touch, which
 * goes through the gun and costs ammunition, or by a message straight to the resolver when only
 * the outcome matters. The resolver sorts the struck object by layer and tag and takes holes and
 * effects from pools that fill on demand. Tests find those objects by template name and compare
 * their parent, position and facing with the struck wall.
 */
#include <gtest/gtest.h>
#include <string>

#include "game/session/UIcontrol.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "gamesupport/RigFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

using namespace mk;
using mk::test::RigOptions;
using mk::test::RigTest;
namespace scene = mk::test::scene;

namespace {

constexpr float kShotTol = 1e-3f;
// Shots leave the scope camera at (0, 1, 0) along +z; a 0.5 deep box at z = 10 is struck here.
constexpr Vec3 kWallHit{0, 1, 9.75f};

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kShotTol) << what;
    EXPECT_NEAR(a.y, b.y, kShotTol) << what;
    EXPECT_NEAR(a.z, b.z, kShotTol) << what;
}

struct ShotResolution : RigTest {
    // The box is centred on the camera's height of 1, so a straight shot meets its near face at z
    // - 0.25.
    GameObject* wall(const std::string& tag, int layer = 0, float z = 10) {
        return scene::box(program.world(), "Wall", {0, 1, z}, {4, 4, 0.5f}, tag, layer);
    }
    GameObject* find(const std::string& name) { return program.world().find(name); }
    // Bypasses the touch and the gun, so a test can repeat shots without raising the weapon again.
    void fireResolver() { rig.resolver->gameObject()->sendMessage("fire"); }
};

TEST_F(ShotResolution, EmptySkyShowsOnlyTheMissedIndicator) {
    buildRig();
    // Switched on beforehand, so finding it off afterwards proves that the shot cleared it.
    UIcontrol::Enablezoom = true;
    shootByTouch();
    EXPECT_EQ(rig.gun->currentammo, 19) << "the shot itself went off";
    EXPECT_TRUE(rig.missed->activeSelf());
    EXPECT_FALSE(UIcontrol::Enablezoom) << "every resolution drops the zoom";
    EXPECT_FALSE(rig.bullet->gameObject()->activeSelf());
    // Still at its zero default, which shows that the bullet was given no target.
    EXPECT_EQ(rig.bullet->targetpos, Vec3{});
    EXPECT_FALSE(playercontroller::Showinghitcamera);
    // Pools start empty and grow when an object is asked for, so empty pools mean that nothing was
    // placed.
    for (int pool = 0; pool < 6; ++pool)
        EXPECT_TRUE(rig.pools->Allbulletobjects[static_cast<std::size_t>(pool)].Objectpool.empty()) << pool;
}

// What a shot at one struck object does, for every kind of object the resolver tells apart.
struct ShotCase {
    const char* what;
    int layer;
    const char* tag;
    bool launches; // the bullet goes to the struck point and the hit camera turns to it
    bool hostage;  // the diagnostic line
    bool missed;
    const char* hole;   // template name of the hole stuck to the object, or null
    const char* effect; // template name of the loose surface effect, or null
};

// GoogleTest finds this overload by argument lookup and prints the description for a failing case
// instead of the struct's raw bytes.
void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.what;
}

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
struct ShotOutcome : ShotResolution, ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotOutcome, SortsTheStruckObject) {
    const ShotCase& c = GetParam();
    buildRig();
    GameObject* struck = wall(c.tag, c.layer);
    shootByTouch();

    EXPECT_EQ(rig.bullet->gameObject()->activeSelf(), c.launches);
    // The target is compared only after a launch, since no other outcome sets it.
    if (c.launches) expectNear(rig.bullet->targetpos, kWallHit, "bullet aimed at the struck point");
    EXPECT_EQ(playercontroller::Showinghitcamera, c.launches);
    EXPECT_EQ(Log::contains("hit the girl"), c.hostage);
    EXPECT_EQ(rig.missed->activeSelf(), c.missed);

    // Both hole names are checked in each case: the expected one must exist and the other must
    // not, so an extra or wrong hole fails as well.
    for (const char* name : {"Hole", "SmokeHole"}) {
        GameObject* hole = find(name);
        if (c.hole && std::string(name) == c.hole) {
            ASSERT_NE(hole, nullptr) << name;
            EXPECT_EQ(hole->transform()->parent(), struck->transform()) << "holes move with what they are in";
            expectNear(hole->transform()->position(), kWallHit, name);
            expectNear(hole->transform()->up(), {0, 0, -1}, "hole turned onto the face's normal");
        } else {
            EXPECT_EQ(hole, nullptr) << name;
        }
    }
    // As with the holes, the names that are not expected must be absent, so a shot can leave one
    // kind of effect at most.
    for (const char* name : {"WoodFx", "DirtFx", "MetalFx", "StoneFx"}) {
        GameObject* fx = find(name);
        if (c.effect && std::string(name) == c.effect) {
            ASSERT_NE(fx, nullptr) << name;
            EXPECT_EQ(fx->transform()->parent(), nullptr) << "effects stay loose";
            expectNear(fx->transform()->position(), kWallHit, name);
        } else {
            EXPECT_EQ(fx, nullptr) << name;
        }
    }
}

// The layer outranks the tag: girl on layer 11 is an ordinary target, while the same tag on layer
// 0 is a hostage, which launches the bullet and still shows the miss. Smoke has a hole of its own
// but borrows the wood effect. A tag that matches no surface leaves no trace, not even the missed
// indicator.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotOutcome,
    ::testing::Values(ShotCase{"target on layer 11 tagged girl", 11, "girl", true, false, false, nullptr,
                               nullptr},
                      ShotCase{"target on layer 12", 12, "Untagged", true, false, false, nullptr, nullptr},
                      ShotCase{"hostage", 0, "girl", true, true, true, nullptr, nullptr},
                      ShotCase{"untagged scenery", 0, "Untagged", false, false, true, "Hole", nullptr},
                      ShotCase{"hit mark", 0, "Hitmark", false, false, true, "Hole", nullptr},
                      ShotCase{"dirt", 0, "Dirt", false, false, true, "Hole", "DirtFx"},
                      ShotCase{"metal", 0, "Metal", false, false, true, "Hole", "MetalFx"},
                      ShotCase{"stone", 0, "Stone", false, false, true, "Hole", "StoneFx"},
                      ShotCase{"wood", 0, "Wood", false, false, true, "Hole", "WoodFx"},
                      ShotCase{"smoke", 0, "Smoke", false, false, true, "SmokeHole", "WoodFx"},
                      ShotCase{"a tag of no surface", 0, "Bottle", false, false, false, nullptr, nullptr}));

TEST_F(ShotResolution, ExhaustedHolePoolStillPlacesTheEffect) {
    buildRig();
    wall("Dirt");
    // Holes stay active, so ten shots use up the hole pool, while at most one puff is alive at a
    // time.
    for (int shot = 0; shot < 10; ++shot) {
        fireResolver();
        frames(10); // the dirt puff dies and switches itself off
    }
    ASSERT_EQ(countActive("Hole"), 10);
    EXPECT_EQ(countActive("DirtFx"), 0);
    // Turned off by hand so that the check at the end sees the eleventh shot switch it on again.
    rig.missed->setActive(false);

    fireResolver();
    EXPECT_EQ(countActive("Hole"), 10) << "no eleventh hole";
    EXPECT_EQ(rig.pools->Allbulletobjects[Poolmanager::kHole].Objectpool.size(), 10u);
    EXPECT_EQ(countActive("DirtFx"), 1);
    // The puffs had all gone out between shots, yet the pool still grew to ten, so it fills up
    // before it starts reusing.
    EXPECT_EQ(rig.pools->Allbulletobjects[Poolmanager::kDirtEffect].Objectpool.size(), 10u)
        << "a full pool reuses a puff that switched itself off";
    EXPECT_TRUE(rig.missed->activeSelf());
}

TEST_F(ShotResolution, ProjectileCountTwoResolvesTwiceForOneBullet) {
    buildRig();
    GameObject* struck = wall("Wood");
    // Set before the touch, because the resolver receives the count when the gun is raised.
    rig.gun->projectilecount = 2;
    shootByTouch();
    EXPECT_EQ(rig.resolver->projectilecount, 2) << "copied in on the raise";
    EXPECT_EQ(rig.gun->currentammo, 19);
    EXPECT_EQ(countActive("Hole"), 2);
    EXPECT_EQ(countActive("WoodFx"), 2);
    // There is no scatter in this resolver, so both rays end at exactly the same point.
    for (const Ref<GameObject>& hole : rig.pools->Allbulletobjects[Poolmanager::kHole].Objectpool) {
        expectNear(hole->transform()->position(), kWallHit, "both holes at one point");
        EXPECT_EQ(hole->transform()->parent(), struck->transform());
    }
}

TEST_F(ShotResolution, GunWithoutHitCameraSendsItsBulletStraightAhead) {
    RigOptions options;
    options.hitCamera = genericShooter::Showhitanim::Dontshowhitcamera;
    buildRig(options);
    // On layer 11 this wall counts as a target, so the missed indicator stays off although the
    // bullet is not sent to the wall.
    wall("Untagged", 11, 20);
    rig.gun->projectilecount = 2;
    shootByTouch();
    EXPECT_TRUE(rig.bullet->gameObject()->activeSelf());
    expectNear(rig.bullet->targetpos, {0, 1, 10}, "10 units ahead of the camera, not the target at 19.75");
    EXPECT_TRUE(playercontroller::Showshotgunview);
    EXPECT_FALSE(playercontroller::Showinghitcamera);
    EXPECT_TRUE(rig.mainCamera->enabled());
    EXPECT_FALSE(rig.missed->activeSelf());
}

TEST_F(ShotResolution, GunWithoutHitCameraMarksAWallAndShowsTheMiss) {
    RigOptions options;
    options.hitCamera = genericShooter::Showhitanim::Dontshowhitcamera;
    buildRig(options);
    wall("Metal");
    shootByTouch();
    // The wall's face is at 9.75, a quarter unit short of this point, so the aim clearly does not
    // come from the hit.
    expectNear(rig.bullet->targetpos, {0, 1, 10}, "straight ahead");
    EXPECT_TRUE(playercontroller::Showshotgunview);
    EXPECT_EQ(countActive("Hole"), 1);
    EXPECT_EQ(countActive("MetalFx"), 1);
    EXPECT_TRUE(rig.missed->activeSelf());
}

TEST_F(ShotResolution, BulletStillFlyingIsNotRelaunched) {
    buildRig();
    GameObject* first = wall("Untagged", 11);
    fireResolver();
    ASSERT_TRUE(rig.bullet->gameObject()->activeSelf());
    frames(2); // in flight (it expires 2 s after launch)
    program.world().destroy(first);
    // The second target's face is at 19.75, so a relaunch would show as a changed z in the
    // bullet's target.
    wall("Untagged", 12, 20);
    frames(1);
    fireResolver();
    EXPECT_TRUE(playercontroller::Showinghitcamera) << "the hit camera is asked for again";
    expectNear(rig.bullet->targetpos, kWallHit, "still headed for the first target");
}

TEST_F(ShotResolution, MissingAimTransformShootsAlongTheCameraAndSaysSo) {
    buildRig();
    wall("Untagged");
    // Without an aim transform the resolver must not give up: it falls back to the camera's
    // forward direction and still marks the wall.
    rig.resolver->Targetobj = nullptr;
    fireResolver();
    EXPECT_TRUE(Log::containsFragment("no Targetobj"));
    EXPECT_EQ(countActive("Hole"), 1);
}

TEST_F(ShotResolution, UnknownPoolNumberIsLoggedAndGivesNothing) {
    buildRig();
    // Valid pool numbers run from 0 to 5, so 6 and -1 are the nearest values outside on either
    // side.
    EXPECT_EQ(rig.pools->GetPoolobject(6), nullptr);
    EXPECT_EQ(rig.pools->GetPoolobject(-1), nullptr);
    EXPECT_TRUE(Log::containsFragment("no pool 6"));
}

} // namespace
