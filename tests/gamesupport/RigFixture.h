#pragma once
#include <gtest/gtest.h>
#include <string>

#include "game/weapons/genericShooter.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "support/TestProgram.h"

namespace mk {
class BulletDummy;
class Camera;
class CameraControllesAssaults;
class GameObject;
class LevelTarget;
class Poolmanager;
class UIcontrol;
class World;
class playercontroller;
class raycastfire;
} // namespace mk

namespace mk::test {

struct RigOptions {
    genericShooter::Guntype gunType = genericShooter::Guntype::Snipertype;
    genericShooter::Showhitanim hitCamera = genericShooter::Showhitanim::Showhitcamera;
    /// The level's bullet budget; negative builds no LevelTarget.
    int bullets = 20;
    /// Above 0 the gun gets a clip player whose "Ready", "Fire", "Reload" and "Gun1_Idle"
    /// clips last this many seconds; at 0 it has none, so nothing holds a shot back.
    float clipLength = 0;
    /// Cap of each impact pool.
    int poolCap = 10;
};

/// A player rig in a small level: the rig with its main camera (shot resolver, touch aim
/// camera, tagged "MainCamera") at (0, 1, 0) looking down +z, a weapon camera and a scope
/// camera under it (so shots go where the main camera looks), a hit camera on its carrier,
/// one gun (Allguns[0], gun controller on its first child "Model"), the aim cube, the
/// bullet (layer 2, off), the six impact pools and a level target. The session controller
/// is the one already in the world (for instance a LevelHud's), else a bare one; either
/// way it gets a missed-shot indicator (off) and a cancel button when it has none.
/// Pool templates: holes "Hole" (0) and "SmokeHole" (5); effects "WoodFx" (1), "DirtFx" (2),
/// "MetalFx" (3), "StoneFx" (4), particle effects that switch themselves off after ~0.1 s.
struct Rig {
    GameObject* root = nullptr;
    playercontroller* player = nullptr;
    Camera* mainCamera = nullptr;
    raycastfire* resolver = nullptr;
    CameraControllesAssaults* aim = nullptr;
    GameObject* aimCube = nullptr;
    Camera* weaponCamera = nullptr;
    Camera* scopeCamera = nullptr;
    Camera* hitCamera = nullptr;
    GameObject* hitCarrier = nullptr;
    GameObject* weaponRoot = nullptr;
    GameObject* gunEntry = nullptr;
    genericShooter* gun = nullptr;
    GameObject* scopeOverlay = nullptr;
    BulletDummy* bullet = nullptr;
    Poolmanager* pools = nullptr;
    LevelTarget* level = nullptr;
    UIcontrol* session = nullptr;
    GameObject* missed = nullptr;
    GameObject* cancelButton = nullptr;

    /// Builds it in one construction scope, with gun 0 selected.
    static Rig build(World& world, const RigOptions& options = {});
};

/// Scenery and interface pieces for rig tests.
namespace scene {
/// A static box collider; tag and layer as given.
GameObject* box(World& world, const std::string& name, Vec3 position, Vec3 size,
                const std::string& tag = "Untagged", int layer = 0);
/// A root canvas with one invisible hit area covering `pixels` (on the interface layer).
GameObject* interfaceButton(World& world, Rect pixels);
} // namespace scene

/// A fresh program with a rig whose intro has run out, so touches aim and shoot.
class RigTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    TestProgram program;
    Rig rig;

    /// Builds the rig with `options` and plays the intro through.
    void buildRig(const RigOptions& options = {});
    void frames(int n) { program->runFrames(n, kFrame); }
    void seconds(float s) { program->runFor(s, kFrame); }
    Vec2 screenCentre() const;
    /// One whole shot with finger 0 at `at`: touch, hold `hold` seconds, release, one frame.
    void shootByTouch(Vec2 at, float hold = 1.1f);
    void shootByTouch() { shootByTouch(screenCentre()); }
    /// Active objects named `name`.
    int countActive(const std::string& name);
};

} // namespace mk::test
