#include "content/scenes/ThemeScene.h"

#include <string>

#include "content/levels/LevelCache.h"
#include "content/levels/LevelData.h"
#include "content/look/AssetPaths.h"
#include "content/look/TargetKinds.h"
#include "content/look/TargetModels.h"
#include "content/look/ThemeLook.h"
#include "content/rigs/PlayerRig.h"
#include "content/scenes/PropBuilder.h"
#include "content/scenes/StageBuilder.h"
#include "content/screens/GunOfferPopup.h"
#include "content/screens/HiddenDuringHitCamera.h"
#include "content/screens/HiddenUnderPages.h"
#include "content/screens/HudAwayForHitCamera.h"
#include "content/screens/LevelInterface.h"
#include "game/session/CreateAIobjects.h"
#include "game/session/LevelTarget.h"
#include "game/session/Levelshandler.h"
#include "game/session/Tutorialscript.h"
#include "game/session/UIcontrol.h"
#include "game/targets/CreateBaloon.h"
#include "game/weapons/playercontroller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/pages/LevelCompletePage.h"
#include "ui/pages/LevelFailPage.h"

namespace mk::content {

namespace {

// What each help panel of the first level says, in the order the tutorial shows them, in the
// words of the mouse the desktop game is played with.
const char* const kHelp[] = {"Click and hold anywhere to raise the rifle", "Keep holding: the scope is ready",
                             "Drag the mouse to put the target under the crosshair",
                             "Changed your mind? Click Cancel to lower the rifle",
                             "Hit the target score before the bullets run out"};

// Small pass-through targets placed above the ground get a wooden stand to sit on.
bool standsOnSomething(const SpawnerData& s) {
    switch (s.type) {
    case Objecttype::Bottle:
    case Objecttype::Plate:
    case Objecttype::Papaya:
    case Objecttype::Pineapple:
    case Objecttype::Pumpkin:
    case Objecttype::Watermelon:
    case Objecttype::pot:
        return s.position.y > 0.05f;
    default:
        return false;
    }
}

GameObject* helpPanels(World& w, Transform* canvas) {
    GameObject* holder = w.create("Tutorialpanels", std::make_unique<RectTransform>(), canvas);
    holder->setLayer(5);
    // first under the canvas, so the HUD and every page are drawn over the help lines
    holder->transform()->setSiblingIndex(0);
    // over the whole window, so each panel's anchor is a height on the screen
    static_cast<RectTransform*>(holder->transform())->setAnchors({0, 0}, {1, 1});
    static_cast<RectTransform*>(holder->transform())->setSizeDelta({0, 0});
    for (std::size_t i = 0; i < std::size(kHelp); ++i) {
        GameObject* panel =
            w.create("Help" + std::to_string(i), std::make_unique<RectTransform>(), holder->transform());
        panel->setLayer(5);
        auto* rt = static_cast<RectTransform*>(panel->transform());
        // low on the screen, off the reticle and the target under it
        rt->setAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
        rt->setSizeDelta({900, 60});
        auto* t = panel->addComponent<Text>();
        t->setText(kHelp[i]);
        t->setFontSize(32);
        t->setAlignment(TextAnchor::MiddleCenter);
        t->setOutline({0.05f, 0.05f, 0.1f, 0.8f});
        t->setRaycastTarget(false);
        panel->setActive(false);
    }
    return holder;
}

} // namespace

std::vector<int> ThemeScene::levelsOf(std::string_view scene) {
    std::vector<int> out;
    for (int n = 1; n <= kLevelCount; ++n)
        if (scene == kTestName || UIcontrol::levelSceneName(n) == scene) out.push_back(n);
    return out;
}

void ThemeScene::fillContainer(GameObject& container, const LevelData& data, GameObject* panels) {
    World& w = container.world();
    auto* target = container.addComponent<LevelTarget>();
    target->TargetScore = data.targetScore;
    target->NumberOfBullets = data.bullets;
    if (data.tutorial && panels) {
        auto* tutorial = w.create("Tutorial", container.transform())->addComponent<Tutorialscript>();
        for (Transform* p : panels->transform()->children())
            tutorial->Allobjects.emplace_back(p->gameObject());
    }
    int n = 0;
    for (const SpawnerData& s : data.spawners) {
        const MoverData* moved = nullptr;
        for (const MoverData& m : data.movers)
            if (m.target == n) moved = &m;
        // a moved target carries no stand; one that swings hangs from a rope
        if (standsOnSomething(s) && !moved)
            TargetModels::stand(container, {s.position.x, 0, s.position.z}, s.position.y);
        GameObject* at = w.create("Spawner" + std::to_string(n++), container.transform());
        at->transform()->setLocalPosition(s.position);
        if (moved && moved->kind == MoverData::Kind::Pendulum && s.offset.y < 0)
            TargetModels::part(*at, "Rope", {0, s.offset.y * 0.5f + 0.25f, 0},
                               {0.02f, -s.offset.y * 0.5f - 0.25f, 0.02f}, Mesh::cylinder(),
                               TargetModels::paint({0.55f, 0.45f, 0.3f, 1}));
        at->transform()->setLocalEulerAngles(s.rotation);
        auto* spawner = at->addComponent<CreateAIobjects>();
        spawner->Currentobjecttype = s.type;
        spawner->Maxnoofhits = s.maxHits;
        spawner->Objectscalevalue = s.scale;
        spawner->Positionoffset = s.offset;
    }
    StageBuilder::build(container, data);
    PropBuilder::build(container, data);
    Resources& resources = Program::current().resources();
    if (GameObject* drone = data.drones.empty() ? nullptr : resources.load(TargetKinds::kDronePath)) {
        n = 0;
        for (const Vec3& at : data.drones) {
            GameObject* copy = w.instantiate(*drone, at, Quat::identity(), container.transform());
            copy->setName("Drone" + std::to_string(n++));
        }
    }
    if (!data.balloonSpawners.empty()) {
        // the one "FinalPosi" of the level: where its rising balloons are headed
        GameObject* top = w.create("FinalPosi", container.transform());
        top->transform()->setLocalPosition({0, data.balloonTop, 0});
        GameObject* balloon = resources.load(CreateAIobjects::resourcePath(Objecttype::Baloon));
        n = 0;
        for (const Vec3& at : data.balloonSpawners) {
            GameObject* holder = w.create("Balloons" + std::to_string(n++), container.transform());
            GameObject* point = w.create("Spawnpoint", holder->transform());
            point->transform()->setLocalPosition(at);
            auto* spawner = holder->addComponent<CreateBaloon>();
            spawner->Baloon = balloon;
            spawner->BaloonPosi.emplace_back(point->transform());
        }
    }
}

void ThemeScene::build(World& w, std::string_view scene) {
    World::ConstructionScope scope(w);
    ThemeLook::build(w, scene);
    const std::string name(scene);
    // the controller first: everything after it reports to it as it is created
    LevelInterface ui = LevelInterface::build(w, scene);
    GameObject* panels = helpPanels(w, ui.canvas->transform());
    // a help line left up as the level ends would read across the outcome page's buttons
    panels->addComponent<HiddenUnderPages>()->pages = {Ref<GameObject>(ui.complete->gameObject()),
                                                       Ref<GameObject>(ui.fail->gameObject())};
    GunOfferPopup::build(w, ui.canvas->transform());
    // the handler's object before the containers', so it hides the others before they wake
    GameObject* handlerObject = w.create("Levelshandler");
    auto* handler = handlerObject->addComponent<Levelshandler>();
    for (int level : levelsOf(scene)) {
        GameObject* container = w.create("LEVEL" + std::to_string(level));
        handler->Alllevelscontainer.emplace_back(container);
        auto data = LevelCache::load(AssetPaths::levelFile(level));
        if (data && data->level != level) {
            Log::error(name + ": the file of level " + std::to_string(level) + " is for level " +
                       std::to_string(data->level));
            data.reset();
        }
        if (data)
            fillContainer(*container, *data, panels);
        else
            Log::error(name + ": level " + std::to_string(level) + " is left without targets");
    }
    const PlayerRig rig = PlayerRig::build(w);
    if (Camera* hit = rig.player->Hitcamera.get())
        hit->gameObject()->addComponent<HudAwayForHitCamera>()->hud = ui.hud;
}

} // namespace mk::content
