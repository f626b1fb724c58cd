/*
 * Adds a level's hostage, movers, drops and alert zones to a container that already holds its
 * spawners. Plan entries refer to a spawner by number, and the number becomes a child's name, so 3
 * is looked up as "Spawner3". Movers become components on the spawner itself, while a drop takes
 * its spawner out of the container and under a new holder. Movers therefore go first: their
 * markers are put under the spawner's parent, which has to be the container still.
 */
#include "content/scenes/StageBuilder.h"

#include <string>
#include <vector>

#include "content/levels/LevelData.h"
#include "content/look/TargetModels.h"
#include "content/screens/AlertNotice.h"
#include "game/targets/Applydamage.h"
#include "game/targets/CheckAIplayeralert.h"
#include "game/targets/CreateGirlCharacter.h"
#include "game/targets/Dropobjectcontroller.h"
#include "game/targets/Dummy.h"
#include "game/targets/MoveTarget.h"
#include "game/targets/MoveobjectPath.h"
#include "game/targets/Pendulumscript.h"
#include "game/targets/Randomvisible.h"
#include "game/targets/Rotateobj.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"

namespace mk::content {

namespace {

Ref<Transform> marker(GameObject& container, const std::string& name, Vec3 local) {
    GameObject* go = container.world().create(name, container.transform());
    go->transform()->setLocalPosition(local);
    return go->transform();
}

// Points to walk through, as markers in the container named `prefix` and their number.
std::vector<Ref<Transform>> markers(GameObject& container, const std::string& prefix,
                                    const std::vector<Vec3>& points) {
    // The order of the points is kept, so a marker's number is its place on the route: "Patrol0"
    // comes first. No points give an empty list.
    std::vector<Ref<Transform>> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        out.push_back(marker(container, prefix + std::to_string(i), points[i]));
    return out;
}

void placeHostage(GameObject& container, const HostageData& h) {
    GameObject* spot = container.world().create("Hostagespot", container.transform());
    spot->transform()->setLocalPosition(h.position);
    spot->transform()->setLocalEulerAngles(h.rotation);
    auto* p = spot->addComponent<CreateGirlCharacter>();
    p->Characterindexvalue = h.character;
    p->DamageCount = h.lives;
    // The plan names the animation in words, so each enumerator's name is compared with it. This
    // needs the values to run from 0 without gaps and `Drive` to stay the last; a name that
    // matches none leaves `CurrentAnim` as the component set it.
    for (int i = 0; i <= static_cast<int>(CreateGirlCharacter::GirlAnimation::Drive); ++i) {
        const auto a = static_cast<CreateGirlCharacter::GirlAnimation>(i);
        if (h.animation == CreateGirlCharacter::animationName(a)) p->CurrentAnim = a;
    }
    p->MovingPoints = markers(container, "Patrol", h.patrol);
    p->isMove = !h.patrol.empty();
    p->movingspeed = h.speed;
}

// The points a mover of the spawner heads for, as markers in its container.
std::vector<Ref<Transform>> moverMarkers(GameObject& spawner, const char* kind,
                                         const std::vector<Vec3>& points) {
    // Markers are siblings of the spawner, not its children, or they would travel along with the
    // thing that heads for them. The spawner's name in front keeps routes apart: the second point
    // of "Spawner3" is "Spawner3Point1".
    return markers(*spawner.transform()->parent()->gameObject(), spawner.name() + kind, points);
}

// Each plan entry adds one component, so two entries for the same spawner leave two movers on it.
void addMover(GameObject& spawner, const MoverData& m) {
    switch (m.kind) {
    case MoverData::Kind::Path: {
        auto* path = spawner.addComponent<Moveobject>();
        path->points = moverMarkers(spawner, "Point", m.points);
        path->Speed = m.speed;
        path->Isreverse = m.mode == MoverData::Mode::Reverse;
        // Teleporting counts as looping too, so that mode sets both flags. Plain `Loop` sets this
        // one alone, `Reverse` only the one above, and any other mode leaves all three false.
        path->Isloop = m.mode == MoverData::Mode::Loop || m.mode == MoverData::Mode::Teleport;
        path->Isteleportype = m.mode == MoverData::Mode::Teleport;
        return;
    }
    case MoverData::Kind::Slide: {
        auto* slide = spawner.addComponent<MoveTarget>();
        // The plan's axis is taken as the enumerator's number, so the two numberings have to stay
        // in step.
        slide->axis = static_cast<MoveTarget::moveAxis>(m.axis);
        slide->inititialPos = m.from;
        slide->finalPos = m.to;
        slide->timeToMove = m.time;
        slide->passOver = m.passOver;
        slide->middlePos = m.middle;
        slide->middleWaitDelay = m.wait;
        return;
    }
    case MoverData::Kind::Flip:
        spawner.addComponent<Randomvisible>();
        return;
    case MoverData::Kind::Pendulum: {
        auto* p = spawner.addComponent<Pendulumscript>();
        p->Maxangle = m.maxAngle;
        p->Speed = m.speed;
        return;
    }
    case MoverData::Kind::Timed: {
        // once along its points, then it stays: a walker that ends at the stage's finish line
        auto* walk = spawner.addComponent<Dummy>();
        walk->targetpos = moverMarkers(spawner, "Stop", m.points);
        walk->Fulltimervalue = m.time;
        return;
    }
    case MoverData::Kind::Spin: {
        auto* s = spawner.addComponent<Rotateobj>();
        s->XSpeedvalue = m.spin.x;
        s->YSpeedvalue = m.spin.y;
        s->Zspeedvalue = m.spin.z;
        return;
    }
    }
}

// The holder stands at the container's origin and takes the trigger bottle in, so the bottle's
// "OnDamage" climbs to it; the block hangs from it, held until then.
void placeDrop(GameObject& container, Transform& trigger, const DropData& d, int n) {
    World& w = container.world();
    GameObject* holder = w.create("Drop" + std::to_string(n), container.transform());
    trigger.setParent(holder->transform(), true);
    GameObject* block = w.create("Dropblock", holder->transform());
    block->transform()->setLocalPosition(d.position);
    TargetModels::part(*block, "Model", {}, d.size, Mesh::box(),
                       TargetModels::paint({0.45f, 0.38f, 0.3f, 1}, "Wood", 1));
    // Two boxes on one block: the solid one fits the model, and the trigger is 0.2 larger in each
    // dimension. A block 1 wide gets a trigger 1.2 wide, reaching 0.1 past each face, so it
    // overlaps things the solid box only touches.
    block->addComponent<BoxCollider>()->setSize(d.size);
    auto* reach = block->addComponent<BoxCollider>();
    reach->setSize(d.size + Vec3{0.2f, 0.2f, 0.2f});
    reach->setTrigger(true);
    // harmless while it hangs; the holder turns it to the player's on release
    block->addComponent<Applydamage>()->_currentDamagereftype = Damagereftype::AIplayertype;
    auto* body = block->addComponent<Rigidbody>();
    body->setMass(20);
    // The body sits on the block while the damage message arrives at the holder, so the controller
    // has to be given the body explicitly.
    holder->addComponent<Dropobjectcontroller>()->Allrigidbodies.emplace_back(body);
}

void placeAlert(GameObject& container, const AlertData& a, int n) {
    GameObject* zone = container.world().create("Alertzone" + std::to_string(n), container.transform());
    zone->transform()->setLocalPosition(a.position);
    // shots pass through it
    zone->setLayer(2);
    auto* box = zone->addComponent<BoxCollider>();
    box->setSize(a.size);
    box->setTrigger(true);
    zone->addComponent<CheckAIplayeralert>();
}

} // namespace

void StageBuilder::build(GameObject& container, const LevelData& data) {
    if (data.hostage) placeHostage(container, *data.hostage);
    for (const MoverData& m : data.movers) {
        Transform* spawner = container.transform()->find("Spawner" + std::to_string(m.target));
        if (!spawner) {
            // the file check keeps indices in range; a container filled some other way may not
            Log::error("Level " + std::to_string(data.level) + ": no spawner " + std::to_string(m.target) +
                       " to move");
            // An entry without its spawner is logged and skipped; the rest of the level is still
            // built.
            continue;
        }
        addMover(*spawner->gameObject(), m);
    }
    int n = 0;
    for (const DropData& d : data.drops) {
        Transform* trigger = container.transform()->find("Spawner" + std::to_string(d.trigger));
        if (!trigger) {
            Log::error("Level " + std::to_string(data.level) + ": no spawner " + std::to_string(d.trigger) +
                       " to trigger a drop");
            continue;
        }
        // The number goes up only for drops that are placed: if the first of two has no trigger,
        // the second becomes "Drop0".
        placeDrop(container, *trigger, d, n++);
    }
    // the pieces' root is the container: it hears the zones and raises the alert
    if (!data.alerts.empty()) container.addComponent<AlertNotice>();
    n = 0;
    for (const AlertData& a : data.alerts) placeAlert(container, a, n++);
}

} // namespace mk::content
