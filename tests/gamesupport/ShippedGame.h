#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "support/TestProgram.h"

namespace mk {
class AIBasescript;
class Camera;
class GameObject;
} // namespace mk

namespace mk::test {

/// The game as it ships: its scenes and content on a fresh save, driven by a finger on the
/// screen at a fixed step. Boots through the first scene, like every launch.
class ShippedGame {
public:
    ShippedGame();
    /// The game on an existing save folder (a restart of the same install).
    explicit ShippedGame(const std::filesystem::path& dataDir);
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    TestProgram program;
    static constexpr float kFrame = 0.02f;

    /// The first scene, then the menu; false if the menu did not come. On a first launch the
    /// player accepts the welcome page, by its button.
    bool launch();
    /// The first scene up to the welcome page of a first launch; false if it did not open.
    bool launchToWelcome();
    /// The welcome page when it is up, else null.
    static GameObject* welcomePage();
    /// Ends this run and launches again on the same save.
    bool relaunch();
    void frames(int n);
    /// Runs frames until `done` holds or `limit` game seconds pass; whether it held.
    bool until(const std::function<bool()>& done, float limit);
    const std::string& scene();

    /// A finger down on the named button under `root` (active ones only), then up a frame later.
    bool tap(GameObject* root, const std::string& button);
    /// One press of the back key, as a player's.
    void back();
    /// Presses the menu's Play and waits for a level scene.
    bool pressPlay();

    Camera* eye();
    /// Where the point is drawn, relative to the screen centre (the shot goes through the centre).
    Vec2 offCentre(Vec3 world);
    static Vec2 centre();
    /// Holds until the rifle is up, drags until the point sits under the centre, lets go.
    /// Fails the test (fatally) when the rifle never comes up or the aim does not settle.
    void aimAndFire(Vec3 point);
    /// The same, following a point that moves (the aim keeps up with it frame by frame).
    void aimAndFire(const std::function<Vec3()>& point);
    /// The point a shot at the target must go through (its first hit part).
    static Vec3 aimPoint(AIBasescript& target);
};

} // namespace mk::test
