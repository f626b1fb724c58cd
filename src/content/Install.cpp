#include "content/Install.h"

#include "content/FirstScene.h"
#include "content/HostageModel.h"
#include "content/MenuScene.h"
#include "content/TargetKinds.h"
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
    scenes.registerScene(ThemeScene::kName, kTheme1SceneIndex, ThemeScene::build);
}

} // namespace mk::content
