/*
 * Makes the game's content known to a program: first the target and hostage resources, then the
 * scenes, each by name, index and build function.
 */
#include "content/Install.h"

#include "content/FirstScene.h"
#include "content/HostageModel.h"
#include "content/MenuScene.h"
#include "content/TargetKinds.h"
#include "content/TestMenuScene.h"
#include "content/ThemeScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace mk::content {

void installAll(Program& program) {
    TargetKinds::registerAll(program);
    HostageModel::registerAll(program);
    SceneManager& scenes = program.scenes();
    scenes.registerScene(FirstScene::kName, FirstScene::kIndex, FirstScene::build);
    scenes.registerScene(MenuScene::kName, MenuScene::kIndex, MenuScene::build);
    // The three themes and the test scene share one build function and differ by name and index.
    struct Staged {
        const char* name;
        int index;
    };
    // The lambda takes a copy of the name pointer, because `s` is gone when the scene is built.
    for (const Staged s :
         {Staged{"THEME1", kTheme1SceneIndex}, Staged{"THEME2", kTheme2SceneIndex},
          Staged{"THEME3", kTheme3SceneIndex}, Staged{ThemeScene::kTestName, kDummySceneIndex}})
        scenes.registerScene(s.name, s.index, [name = s.name](World& w) { ThemeScene::build(w, name); });
    scenes.registerScene(TestMenuScene::kName, kPushControllerSceneIndex, TestMenuScene::build);
}

} // namespace mk::content
