/*
 * Plays the whole game from a test, with one simulated finger and frames of a fixed length.
 * Content is installed at construction, launch boots and gets past the welcome page to the menu,
 * pressPlay goes on to a level, and aimAndFire shoots there. The steps build on each other in that
 * order, and those that wait do so by running frames, so limits are in game time and not real
 * time.
 */
#include "gamesupport/ShippedGame.h"

#include <gtest/gtest.h>

#include "content/bots/ScreenFinger.h"
#include "content/scenes/Install.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "game/weapons/genericShooter.h"
#include "gamesupport/FirstLaunch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Camera.h"
#include "platform/services/OverlayService.h"
#include "platform/ui/RectTransform.h"

namespace mk::test {

ShippedGame::ShippedGame() {
    content::installAll(*program);
}

ShippedGame::ShippedGame(const std::filesystem::path& dataDir) : program(dataDir) {
    content::installAll(*program);
}

GameObject* ShippedGame::welcomePage() {
    return FirstLaunch::welcomePage();
}

bool ShippedGame::launchToWelcome() {
    program->boot();
    return FirstLaunch::untilWelcomeAnswerable([this] { frames(1); });
}

bool ShippedGame::launch() {
    program->boot();
    if (!FirstLaunch::accept([this] { frames(1); }, [this] { return scene() == "UI"; })) return false;
    // offline the first scene opens the menu through its 4 s timer; the menu takes presses once
    // the hold after the welcome page's close is over
    return until([this] { return scene() == "UI" && !OverlayService::current().blocks(0); }, 5.0f) &&
           (frames(1), true);
}

bool ShippedGame::relaunch() {
    // The restarted program needs its content installed again before launch boots it.
    program.restart();
    content::installAll(*program);
    return launch();
}

void ShippedGame::frames(int n) {
    program->runFrames(n, kFrame);
}

bool ShippedGame::until(const std::function<bool()>& done, float limit) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // check after the loop sees what the last frame did.
    for (float t = 0; t < limit; t += kFrame) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

const std::string& ShippedGame::scene() {
    return program->scenes().activeName();
}

bool ShippedGame::tap(GameObject* root, const std::string& button) {
    return FirstLaunch::tap(root, button, [this] { frames(1); });
}

void ShippedGame::back() {
    FirstLaunch::back([this] { frames(1); });
}

bool ShippedGame::pressPlay() {
    GameObject* play = program.world().find("Play");
    if (!play || !tap(play, "Play")) return false;
    // A level is known by its scene name starting with "THEME". The comma runs one more frame in
    // that scene, and only if the wait succeeded.
    return until([this] { return scene().rfind("THEME", 0) == 0; }, 3.0f) && (frames(1), true);
}

Camera* ShippedGame::eye() {
    GameObject* player = program.world().find("MainPlayer");
    return player ? player->getComponentInChildren<Camera>() : nullptr;
}

Vec2 ShippedGame::centre() {
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}

// Call this only in a scene where eye() finds the player's camera.
Vec2 ShippedGame::offCentre(Vec3 world) {
    const Vec3 p = eye()->worldToScreenPoint(world);
    return Vec2{p.x, p.y} - centre();
}

Vec3 ShippedGame::aimPoint(AIBasescript& target) {
    Bullethitscript* part = target.gameObject()->getComponentInChildren<Bullethitscript>();
    return part ? part->transform()->position() : target.transform()->position();
}

void ShippedGame::aimAndFire(Vec3 point) {
    aimAndFire([point] { return point; });
}

void ShippedGame::aimAndFire(const std::function<Vec3()>& point) {
    Vec2 finger = centre();
    InputDriver::touchBegin(0, finger);
    frames(1);
    ASSERT_TRUE(until([] { return genericShooter::Readytoshootnow; }, 2.0f)) << "the rifle never came up";
    int steady = 0;
    for (int i = 0; i < 400 && steady < 10; ++i) {
        const Vec2 off = offCentre(point());
        // Ten frames in a row must be within 2 pixels; a single frame outside starts the count
        // again.
        steady = off.length() < 2.0f ? steady + 1 : 0;
        // The finger goes half of the remaining way, so 40 pixels off gives a 20 pixel drag. The
        // next pass measures again from the turned view, which also lets it follow a moving point.
        finger = finger + off * 0.5f;
        InputDriver::touchMove(0, finger);
        frames(1);
    }
    ASSERT_EQ(steady, 10) << "the aim did not settle on the target";
    InputDriver::touchEnd(0, finger);
    frames(1);
}

} // namespace mk::test
