#pragma once
#include <map>
#include <string>

#include "gamesupport/LevelHud.h"
#include "gamesupport/MenuScene.h"
#include "gamesupport/OutcomePages.h"
#include "support/TestProgram.h"

namespace mk::test {

/// A fresh run with the menu scene "UI" and the level scenes "THEME1".."THEME3", each a HUD
/// with its controller and the outcome pages wired to it. The handles of the scene built
/// last are kept; `builds` counts how often each scene was built.
class PagesWorld {
public:
    PagesWorld();
    PagesWorld(const PagesWorld&) = delete;
    PagesWorld& operator=(const PagesWorld&) = delete;

    TestProgram program;
    MenuScene menu;
    LevelHud hud;
    OutcomePages level;
    std::map<std::string, int> builds;

    void frame() { program->frame(kDt); }
    void frames(int n) { program->runFrames(n, kDt); }
    void runFor(float seconds) { program->runFor(seconds, kDt); }
    /// Loads the menu scene at once and runs one frame, so its pages have opened.
    void openMenu();
    /// Loads the level scene of `level` at once, as if chosen, and runs one frame.
    void playLevel(int level);
    /// Runs frames until `name` is the active scene, then one more so its objects have
    /// started; false when it is not active after `maxFrames`.
    bool runUntilScene(const std::string& name, int maxFrames = 40);
    const std::string& scene() { return program->scenes().activeName(); }

    static constexpr float kDt = 0.02f;
};

} // namespace mk::test
