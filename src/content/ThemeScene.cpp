/*
 * Builds the whole level scene in one pass: the range, the interface, the help panels, the gun
 * offer, the level handler, one container per staged level and finally the player rig. levels()
 * decides which data files are read, and fillContainer turns a loaded file into a level target,
 * numbered spawners and, through StageBuilder, the hostage and movers. The order matters, because
 * later objects report to or are hidden by earlier ones.
 */
#include "content/ThemeScene.h"

#include <string>

#include "content/AssetPaths.h"
#include "content/GunOfferPopup.h"
#include "content/LevelData.h"
#include "content/LevelInterface.h"
#include "content/PlayerRig.h"
#include "content/StageBuilder.h"
#include "game/session/CreateAIobjects.h"
#include "game/session/LevelTarget.h"
#include "game/session/Levelshandler.h"
#include "game/session/Tutorialscript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mk::content {

namespace {

// What each help panel of the first level says, in the order the tutorial shows them.
const char* const kHelp[] = {"Touch and hold anywhere to raise the rifle", "Keep holding: the scope is ready",
                             "Drag your finger to put the target under the crosshair",
                             "Changed your mind? Press Cancel to lower the rifle",
                             "Hit the target score before the bullets run out"};

// The size is applied as the object's scale, and a box collider is added whatever the mesh. The
// tag names the surface, such as "Dirt" or "Stone", and the material takes the object's name.
GameObject* scenery(World& w, const char* name, Vec3 at, Vec3 size, const std::shared_ptr<const Mesh>& mesh,
                    Color color, const char* tag) {
    GameObject* go = w.create(name);
    go->setTag(tag);
    go->transform()->setPosition(at);
    go->transform()->setLocalScale(size);
    auto* r = go->addComponent<MeshRenderer>();
    r->setMesh(mesh);
    r->setMaterial(Material::make(name, color));
    go->addComponent<BoxCollider>();
    return go;
}

void buildRange(World& w) {
    RenderSettings::setSkyColor({0.55f, 0.75f, 0.95f, 1});
    RenderSettings::setAmbientColor({0.45f, 0.45f, 0.5f, 1});
    auto* sun = w.create("Sun")->addComponent<Light>();
    sun->setType(Light::Type::Directional);
    sun->transform()->setLocalEulerAngles({50, -30, 0});
    // the ground is a thin box rather than the plane so stray shots stop on it as dirt
    scenery(w, "Ground", {0, -0.05f, 40}, {60, 0.1f, 100}, Mesh::box(), {0.45f, 0.6f, 0.3f, 1}, "Dirt");
    // Stands on the ground, whose top is at y 0, and rises to 8. At z 75 it lies within the
    // ground, which runs from -10 to 90.
    scenery(w, "Backstop", {0, 4, 75}, {60, 8, 1}, Mesh::box(), {0.6f, 0.55f, 0.5f, 1}, "Stone");
    // The side walls run from z 5 to 75, so their far ends meet the backstop.
    for (float x : {-12.0f, 12.0f})
        scenery(w, x < 0 ? "WallLeft" : "WallRight", {x, 1.5f, 40}, {0.5f, 3, 70}, Mesh::box(),
                {0.55f, 0.45f, 0.35f, 1}, "Wood");
}

// Creates the panels in the order of kHelp. fillContainer hands them to the tutorial in child
// order, so reordering the texts reorders the lessons.
GameObject* helpPanels(World& w, Transform* canvas) {
    GameObject* holder = w.create("Tutorialpanels", std::make_unique<RectTransform>(), canvas);
    holder->setLayer(5);
    for (std::size_t i = 0; i < std::size(kHelp); ++i) {
        GameObject* panel =
            w.create("Help" + std::to_string(i), std::make_unique<RectTransform>(), holder->transform());
        panel->setLayer(5);
        // The cast holds because the panel was created with a RectTransform just above.
        auto* rt = static_cast<RectTransform*>(panel->transform());
        // Both anchors are the same point, so the panel does not stretch with the canvas and the
        // size delta is its full size, 900 by 60.
        rt->setAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
        rt->setSizeDelta({900, 60});
        auto* t = panel->addComponent<Text>();
        t->setText(kHelp[i]);
        t->setFontSize(32);
        // The text lets touches through, so a panel on screen does not block the finger that aims.
        t->setRaycastTarget(false);
        panel->setActive(false);
    }
    return holder;
}

} // namespace

// A number added here also needs its data file; without one the scene still builds, but that
// level's container stays empty.
const std::vector<int>& ThemeScene::levels() {
    static const std::vector<int> staged{1, 5, 7};
    return staged;
}

void ThemeScene::fillContainer(GameObject& container, const LevelData& data, GameObject* panels) {
    World& w = container.world();
    auto* target = container.addComponent<LevelTarget>();
    target->TargetScore = data.targetScore;
    target->NumberOfBullets = data.bullets;
    // `panels` may be null; a tutorial level then gets its targets but no Tutorialscript.
    if (data.tutorial && panels) {
        auto* tutorial = w.create("Tutorial", container.transform())->addComponent<Tutorialscript>();
        for (Transform* p : panels->transform()->children())
            tutorial->Allobjects.emplace_back(p->gameObject());
    }
    // Spawners are numbered from 0 in the order of the data, and StageBuilder finds them by that
    // name: a mover with target 2 moves "Spawner2", the third in the list.
    int n = 0;
    for (const SpawnerData& s : data.spawners) {
        GameObject* at = w.create("Spawner" + std::to_string(n++), container.transform());
        at->transform()->setLocalPosition(s.position);
        at->transform()->setLocalEulerAngles(s.rotation);
        auto* spawner = at->addComponent<CreateAIobjects>();
        spawner->Currentobjecttype = s.type;
        spawner->Maxnoofhits = s.maxHits;
        spawner->Objectscalevalue = s.scale;
        spawner->Positionoffset = s.offset;
    }
    // Has to follow the loop, since movers are attached to spawners that must already exist.
    StageBuilder::build(container, data);
}

void ThemeScene::build(World& w) {
    // Lives until the function returns, so it covers everything built here, including the fields
    // filled in after a component is added.
    World::ConstructionScope scope(w);
    buildRange(w);
    // the controller first: everything after it reports to it as it is created
    LevelInterface ui = LevelInterface::build(w);
    GameObject* panels = helpPanels(w, ui.canvas->transform());
    GunOfferPopup::build(w, ui.canvas->transform());
    // the handler's object before the containers', so it hides the others before they wake
    GameObject* handlerObject = w.create("Levelshandler");
    auto* handler = handlerObject->addComponent<Levelshandler>();
    for (int level : levels()) {
        GameObject* container = w.create("LEVEL" + std::to_string(level));
        // Listed before its file is read, so a level that fails to load keeps its place and the
        // list stays in step with levels(): index 1 is level 5.
        handler->Alllevelscontainer.emplace_back(container);
        auto data = LevelData::load(AssetPaths::levelFile(level));
        if (data && data->level != level) {
            Log::error("THEME1: the file of level " + std::to_string(level) + " is for level " +
                       std::to_string(data->level));
            // A file that names another level is dropped and handled like a missing one, so the
            // targets of level 7 cannot turn up in the container of level 5.
            data.reset();
        }
        if (data)
            fillContainer(*container, *data, panels);
        else
            Log::error("THEME1: level " + std::to_string(level) + " is left without targets");
    }
    PlayerRig::build(w);
}

} // namespace mk::content
