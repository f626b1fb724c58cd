#include "content/scenes/PropBuilder.h"

#include <array>
#include <string>

#include "content/levels/LevelData.h"
#include "content/look/ModelShapes.h"
#include "content/look/SoundBank.h"
#include "content/look/TargetModels.h"
#include "game/targets/Behaviourcontroller.h"
#include "game/targets/BoxMover.h"
#include "game/targets/Changecolor.h"
#include "game/targets/Disableit.h"
#include "game/targets/FinishTrigger.h"
#include "game/targets/Playrandomsounds.h"
#include "game/targets/Randommaterial.h"
#include "game/targets/Restrictrotation.h"
#include "game/targets/RotateObject.h"
#include "game/targets/Wavegenerator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace mk::content {

namespace {

using Kind = PropData::Kind;
using MeshPtr = std::shared_ptr<const Mesh>;
// triggers and markers on this layer are passed by shot rays
constexpr int kUnseen = 2;

GameObject* root(GameObject& container, const std::string& name, const PropData& p) {
    GameObject* go = container.world().create(name, container.transform());
    go->transform()->setLocalPosition(p.position);
    go->transform()->setLocalEulerAngles({0, p.turn, 0});
    return go;
}

// A drawn part that stops stray shots with the marks of its surface.
GameObject* solid(GameObject& parent, const std::string& name, Vec3 local, Vec3 size, const MeshPtr& mesh,
                  std::shared_ptr<Material> material, const char* surface) {
    GameObject* go = TargetModels::part(parent, name, local, size, mesh, std::move(material));
    go->setTag(surface);
    go->addComponent<BoxCollider>();
    return go;
}

GameObject* unseenTrigger(GameObject& parent, const std::string& name, Vec3 local, Vec3 size) {
    GameObject* go = parent.world().create(name, parent.transform());
    go->transform()->setLocalPosition(local);
    go->setLayer(kUnseen);
    auto* box = go->addComponent<BoxCollider>();
    box->setSize(size);
    box->setTrigger(true);
    return go;
}

MeshRenderer* rendererOf(GameObject& go) {
    return go.getComponent<MeshRenderer>();
}

// A crate of one of three woods, drawn when the level starts.
void crate(GameObject& container, const PropData& p, int n) {
    GameObject* r = root(container, "Crate" + std::to_string(n), p);
    GameObject* box = solid(*r, "Box", {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, Mesh::box(),
                            TargetModels::paint(Color::white(), "WoodLight"), "Wood");
    auto* look = r->addComponent<Randommaterial>();
    look->Allrenderers.emplace_back(rendererOf(*box));
    for (Color c : {Color{1, 1, 1, 1}, Color{0.75f, 0.6f, 0.45f, 1}, Color{0.55f, 0.5f, 0.45f, 1}})
        look->Allmaterials.push_back(TargetModels::paint(c, "WoodLight"));
}

// An oil barrel, painted one of the yard's colours each time it comes into view.
void barrel(GameObject& container, const PropData& p, int n) {
    GameObject* r = root(container, "Barrel" + std::to_string(n), p);
    GameObject* drum = solid(*r, "Drum", {0, 0.55f, 0}, {0.8f, 0.55f, 0.8f}, Mesh::cylinder(),
                             TargetModels::paint(Color::white(), "Stripes"), "Metal");
    auto* paint = r->addComponent<Changecolor>();
    paint->Allmaterials.emplace_back(rendererOf(*drum));
    paint->_changeColor = {
        {0.55f, 0.6f, 0.9f, 1}, {0.85f, 0.3f, 0.25f, 1}, {0.35f, 0.6f, 0.35f, 1}, {0.9f, 0.75f, 0.3f, 1}};
}

void rock(GameObject& container, const PropData& p, int n) {
    GameObject* r = root(container, "Rock" + std::to_string(n), p);
    solid(*r, "Stone", {0, 0.4f, 0}, {1.6f, 0.9f, 1.2f}, Mesh::sphere(),
          TargetModels::paint({0.75f, 0.72f, 0.68f, 1}, "Rock"), "Stone");
}

void hay(GameObject& container, const PropData& p, int n) {
    GameObject* r = root(container, "Hay" + std::to_string(n), p);
    GameObject* bale = solid(*r, "Bale", {0, 0.6f, 0}, {1.2f, 0.7f, 1.2f}, Mesh::cylinder(),
                             TargetModels::paint({0.9f, 0.8f, 0.45f, 1}, "Stripes"), "Wood");
    bale->transform()->setLocalEulerAngles({0, 0, 90});
}

GameObject* post(GameObject& parent, const std::string& name, Vec3 foot, float height) {
    return solid(parent, name, foot + Vec3{0, height * 0.5f, 0}, {0.2f, height, 0.2f}, Mesh::box(),
                 TargetModels::paint(Color::white(), "Wood"), "Wood");
}

// A board on a post that turns about the post, `speed` degrees a second.
void sign(GameObject& container, const PropData& p, int n) {
    GameObject* r = root(container, "Sign" + std::to_string(n), p);
    post(*r, "Post", {}, 2.2f);
    GameObject* pivot = container.world().create("Pivot", r->transform());
    pivot->transform()->setLocalPosition({0, 2.6f, 0});
    solid(*pivot, "Board", {}, {1.4f, 0.8f, 0.06f}, Mesh::box(),
          TargetModels::paint({0.95f, 0.85f, 0.3f, 1}, "Hazard"), "Wood");
    auto* turn = pivot->addComponent<RotateObject>();
    turn->axis = RotateObject::rotateAxis::Y;
    turn->speed = p.speed;
}

// A lantern hung from a gallows arm: the chain swings `span` degrees each way in `speed`
// seconds, the lantern kept upright at its end.
void lamp(GameObject& container, const PropData& p, int n) {
    GameObject* r = root(container, "Lamp" + std::to_string(n), p);
    post(*r, "Post", {}, 3.2f);
    solid(*r, "Arm", {0.5f, 3.1f, 0}, {1.1f, 0.12f, 0.12f}, Mesh::box(),
          TargetModels::paint(Color::white(), "Wood"), "Wood");
    GameObject* pivot = container.world().create("Pivot", r->transform());
    pivot->transform()->setLocalPosition({1, 3.05f, 0});
    TargetModels::part(*pivot, "Chain", {0, -0.4f, 0}, {0.03f, 0.4f, 0.03f}, Mesh::cylinder(),
                       TargetModels::paint({0.3f, 0.3f, 0.32f, 1}));
    GameObject* holder = container.world().create("Lantern", pivot->transform());
    holder->transform()->setLocalPosition({0, -0.95f, 0});
    TargetModels::part(*holder, "Glass", {}, {0.25f, 0.35f, 0.25f}, Mesh::box(),
                       TargetModels::paint({1, 0.9f, 0.55f, 1}));
    holder->addComponent<Restrictrotation>();
    auto* swing = pivot->addComponent<RotateObject>();
    swing->isRotateTween = true;
    swing->axis = RotateObject::rotateAxis::Z;
    swing->fromVal = -p.span;
    swing->ToVal = p.span;
    swing->speed = p.speed;
}

// A box going to and fro between two posts `span` apart, `speed` seconds a leg: each post's
// marker it reaches sends it on to the other.
void slider(GameObject& container, const PropData& p, int n) {
    GameObject* r = root(container, "Slider" + std::to_string(n), p);
    const float half = p.span * 0.5f + 0.5f;
    GameObject* box = solid(*r, "Box", {-half + 0.6f, 0.35f, 0}, {0.7f, 0.7f, 0.7f}, Mesh::box(),
                            TargetModels::paint({0.8f, 0.55f, 0.35f, 1}, "WoodLight"), "Wood");
    box->addComponent<Rigidbody>()->setKinematic(true);
    auto* mover = box->addComponent<BoxMover>();
    mover->target = box;
    mover->time = p.speed;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? half : -half;
        post(*r, "Post" + std::to_string(side), {x + (side == 0 ? 0.25f : -0.25f), 0, 0}, 1.2f);
        // named apart from each other and from every other slider's, as the mover matches by name
        GameObject* stop = unseenTrigger(*r, "Slider" + std::to_string(n) + "Stop" + std::to_string(side),
                                         {x - (side == 0 ? 0.35f : -0.35f), 0.35f, 0}, {0.1f, 0.8f, 0.8f});
        mover->box.emplace_back(stop);
    }
}

// Cones that come up one by one, the farthest first, each with a knock and a puff of dust.
void cones(GameObject& container, const PropData& p, int n) {
    World& w = container.world();
    GameObject* r = root(container, "Cones" + std::to_string(n), p);
    GameObject* cone = w.create("Cone", r->transform());
    cone->setActive(false); // the template: only its copies are seen
    solid(*cone, "Body", {0, 0.3f, 0}, {0.35f, 0.6f, 0.35f}, ModelShapes::cone(),
          TargetModels::paint({0.95f, 0.45f, 0.15f, 1}, "Hazard"), "Smoke");
    GameObject* puff = TargetModels::part(*cone, "Puff", {0, 0.1f, 0}, {0.7f, 0.2f, 0.7f}, Mesh::sphere(),
                                          TargetModels::paint({0.8f, 0.75f, 0.65f, 0.6f}));
    puff->addComponent<Disableit>()->Timedelay = 0.4f;
    auto* source = cone->addComponent<AudioSource>();
    source->setPlayOnCreate(false);
    source->setSpatialBlend(1);
    source->setMinDistance(4);
    source->setVolume(0.5f);
    auto* knock = cone->addComponent<Playrandomsounds>();
    knock->Thisaudiosource = source;
    knock->Allclips = {SoundBank::get("PotHit"), SoundBank::get("BoardHit"), SoundBank::get("Shell")};
    GameObject* row = w.create("Row", r->transform());
    auto* wave = row->addComponent<Wavegenerator>();
    wave->Waveobj = cone;
    wave->Maximumcount = p.count;
    wave->Generatetimeinterval = p.interval;
}

// Sails that stand still until the bottle below bursts: the bottle's "OnDamage" climbs to
// the holder that takes it in, and the holder lets the sails go.
void windmill(GameObject& container, const PropData& p, int n, const int level) {
    Transform* bottle = container.transform()->find("Spawner" + std::to_string(p.trigger));
    if (!bottle) {
        Log::error("Level " + std::to_string(level) + ": no spawner " + std::to_string(p.trigger) +
                   " to set a windmill going");
        return;
    }
    World& w = container.world();
    GameObject* holder = w.create("Windmill" + std::to_string(n), container.transform());
    bottle->setParent(holder->transform(), true);
    GameObject* r = root(*holder, "Mill", p);
    solid(*r, "Tower", {0, 1.8f, 0}, {0.7f, 3.6f, 0.7f}, Mesh::box(),
          TargetModels::paint({0.85f, 0.82f, 0.75f, 1}, "Concrete"), "Stone");
    GameObject* hub = w.create("Hub", r->transform());
    hub->transform()->setLocalPosition({0, 3.4f, -0.45f});
    for (int i = 0; i < 4; ++i) {
        GameObject* arm = w.create("Arm" + std::to_string(i), hub->transform());
        arm->transform()->setLocalEulerAngles({0, 0, 90.0f * static_cast<float>(i)});
        TargetModels::part(*arm, "Sail", {0, 0.9f, 0}, {0.35f, 1.6f, 0.04f}, Mesh::box(),
                           TargetModels::paint({0.95f, 0.95f, 0.92f, 1}, "Stripes"));
    }
    auto* sails = hub->addComponent<RotateObject>();
    sails->axis = RotateObject::rotateAxis::Z;
    sails->speed = 90;
    auto* starter = holder->addComponent<Behaviourcontroller>();
    starter->Defaultstauts = false;
    starter->Allmonobehaviours.emplace_back(sails);
}

// A banner over a line the stage's walkers cross: the line notes who crossed it.
void finish(GameObject& container, const PropData& p, int n) {
    GameObject* r = root(container, "Finish" + std::to_string(n), p);
    const float half = p.width * 0.5f;
    for (float x : {-half, half}) post(*r, x < 0 ? "PostLeft" : "PostRight", {x, 0, 0}, 2.4f);
    TargetModels::part(*r, "Banner", {0, 2.2f, 0}, {p.width, 0.35f, 0.04f}, Mesh::box(),
                       TargetModels::paint(Color::white(), "Hazard"));
    // clear of its own posts and of the ground, so only what crosses it is noted
    GameObject* line = unseenTrigger(*r, "Line", {0, 1.1f, 0}, {p.width - 0.5f, 1.8f, 0.3f});
    // trigger contacts need a body on one side; the walkers carry none
    line->addComponent<Rigidbody>()->setKinematic(true);
    line->addComponent<FinishTrigger>();
}

} // namespace

void PropBuilder::build(GameObject& container, const LevelData& data) {
    // numbered within their kind: "Crate0", "Crate1", "Lamp0"
    std::array<int, static_cast<std::size_t>(Kind::Finish) + 1> made{};
    for (const PropData& p : data.props) {
        const int n = made[static_cast<std::size_t>(p.kind)]++;
        switch (p.kind) {
        case Kind::Crate:
            crate(container, p, n);
            break;
        case Kind::Barrel:
            barrel(container, p, n);
            break;
        case Kind::Rock:
            rock(container, p, n);
            break;
        case Kind::Hay:
            hay(container, p, n);
            break;
        case Kind::Sign:
            sign(container, p, n);
            break;
        case Kind::Lamp:
            lamp(container, p, n);
            break;
        case Kind::Slider:
            slider(container, p, n);
            break;
        case Kind::Cones:
            cones(container, p, n);
            break;
        case Kind::Windmill:
            windmill(container, p, n, data.level);
            break;
        case Kind::Finish:
            finish(container, p, n);
            break;
        }
    }
}

} // namespace mk::content
