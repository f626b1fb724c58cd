/*
 * Gives a program its content in one call: the target and hostage resources are registered first,
 * then each scene as a name, a build index and the function that fills its world.
 */
#include "content/scenes/Install.h"

#include "content/look/HostageModel.h"
#include "content/look/TargetKinds.h"
#include "content/scenes/FirstScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/TestMenuScene.h"
#include "content/scenes/ThemeScene.h"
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
    struct Staged {
        const char* name;
        int index;
    };
    // Four scenes share one builder and differ in the name it is handed. The lambda keeps its own
    // copy of the name pointer, because `s` is gone by the time the scene is built.
    for (const Staged s :
         {Staged{"THEME1", kTheme1SceneIndex}, Staged{"THEME2", kTheme2SceneIndex},
          Staged{"THEME3", kTheme3SceneIndex}, Staged{ThemeScene::kTestName, kDummySceneIndex}})
        scenes.registerScene(s.name, s.index, [name = s.name](World& w) { ThemeScene::build(w, name); });
    scenes.registerScene(TestMenuScene::kName, kPushControllerSceneIndex, TestMenuScene::build);
}

} // namespace mk::content
