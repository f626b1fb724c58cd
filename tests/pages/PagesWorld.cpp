/*
 * Registers a menu scene and three level scenes whose builders refill one shared set of handles,
 * then drives loading by hand. The handles hold nothing useful until a load has run a builder.
 */
#include "PagesWorld.h"

#include "game/session/UIcontrol.h"
#include "ui/pages/LevelselectionPage.h"

namespace mk::test {

PagesWorld::PagesWorld() {
    SceneManager& s = program->scenes();
    s.registerScene("UI", 1, [this](World& w) {
        ++builds["UI"];
        menu = MenuScene::build(w);
    });
    // Level n sits at index n + 1, because the menu takes 1.
    for (auto [name, index] : {std::pair{"THEME1", 2}, {"THEME2", 3}, {"THEME3", 4}})
        s.registerScene(name, index, [this, scene = std::string(name)](World& w) {
            ++builds[scene];
            World::ConstructionScope scope(w);
            hud = LevelHud::build(w);
            level = OutcomePages::build(w);
            level.wireTo(*hud.control);
        });
}

void PagesWorld::openMenu() {
    program->scenes().load("UI");
    frame();
}

void PagesWorld::playLevel(int n) {
    // Both statics are set before the load, so the scene's objects already find the chosen level
    // when they are built.
    UIcontrol::Levelselected = n;
    LevelselectionPage::CurrentLevel = n;
    program->scenes().load(UIcontrol::levelSceneName(n));
    frame();
}

bool PagesWorld::runUntilScene(const std::string& name, int maxFrames) {
    // The name is checked before each frame, so a scene that is already active costs only the
    // final frame.
    for (int i = 0; i < maxFrames && scene() != name; ++i) frame();
    if (scene() != name) return false;
    frame(); // the new scene's objects start
    return true;
}

} // namespace mk::test
