#pragma once
#include <gtest/gtest.h>

#include "game/targets/Applydamage.h"
#include "gamesupport/LevelHud.h"
#include "gamesupport/TargetPrefabs.h"
#include "platform/math/Vec3.h"
#include "support/TestProgram.h"

namespace mk {
class BulletDummy;
class Bullethitscript;
class GameObject;
class Rigidbody;
class Transform;
class World;
} // namespace mk

namespace mk::test {

/// A level with its HUD, the test target prefabs registered and a touch aim camera whose
/// shot resolver's bullet faces +z; sound on, a target score far out of reach so hits never
/// end the level unless a test wants them to.
class TargetTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    TestProgram program;
    LevelHud hud;

    void SetUp() override;
    World& world() { return program.world(); }
    void frames(int n) { program->runFrames(n, kFrame); }
    void seconds(float s) { program->runFor(s, kFrame); }

    /// A copy of a prefab placed at `at` (and started, one frame later).
    GameObject* place(const char* path, Vec3 at, Transform* parent = nullptr);
    /// The hit part at `path` under `root`.
    static Bullethitscript* part(GameObject* root, const char* path);
    /// Piece `i` of a bursting target.
    static Rigidbody* piece(GameObject* root, int i);
    /// What the bullet does when it passes through a part: the player's hit, its score on
    /// the shot, and the controller told.
    static void bulletThrough(Bullethitscript* part);
    /// Turns the aim camera's bullet, where bursting bottles take the shot direction from.
    void aimAlong(Vec3 forward);
    GameObject* aimCamera() const { return aimCamera_; }
    /// A kinematic 0.3-unit box with a damage volume on it, for hits that are not the bullet's.
    Applydamage* damageVolume(Damagereftype type, Vec3 at);
    /// Moves the volume straight down from `top` to `bottom`, 0.1 units a frame.
    void sweepDown(Applydamage* volume, float top, float bottom);

private:
    GameObject* aimCamera_ = nullptr;
    BulletDummy* bullet_ = nullptr;
};

} // namespace mk::test
