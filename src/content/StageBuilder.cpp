/*
 * Attaches the hostage and the movers of a level's data to a container whose "Spawner0",
 * "Spawner1" and later children already exist. The hostage gets an object of its own, while a
 * mover becomes a component on the spawner its index names. Patrol and path points become empty
 * marker objects under the container, so their coordinates are in its local space.
 */
#include "content/StageBuilder.h"

#include <string>

#include "content/LevelData.h"
#include "game/targets/CreateGirlCharacter.h"
#include "game/targets/MoveTarget.h"
#include "game/targets/Moveobject.h"
#include "game/targets/Pendulumscript.h"
#include "game/targets/Randomvisible.h"
#include "game/targets/Rotateobj.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mk::content {

namespace {

Ref<Transform> marker(GameObject& container, const std::string& name, Vec3 local) {
    GameObject* go = container.world().create(name, container.transform());
    go->transform()->setLocalPosition(local);
    return go->transform();
}

void placeHostage(GameObject& container, const HostageData& h) {
    GameObject* spot = container.world().create("Hostagespot", container.transform());
    spot->transform()->setLocalPosition(h.position);
    spot->transform()->setLocalEulerAngles(h.rotation);
    auto* p = spot->addComponent<CreateGirlCharacter>();
    p->Characterindexvalue = h.character;
    p->DamageCount = h.lives;
    // Matches the animation by its text, trying the enumerators from 0 through Drive. A name that
    // matches none leaves CurrentAnim at the component's own default, without an error.
    for (int i = 0; i <= static_cast<int>(CreateGirlCharacter::GirlAnimation::Drive); ++i) {
        const auto a = static_cast<CreateGirlCharacter::GirlAnimation>(i);
        if (h.animation == CreateGirlCharacter::animationName(a)) p->CurrentAnim = a;
    }
    for (std::size_t i = 0; i < h.patrol.size(); ++i)
        p->MovingPoints.push_back(marker(container, "Patrol" + std::to_string(i), h.patrol[i]));
    // A hostage with no patrol points stands still, whatever its speed.
    p->isMove = !h.patrol.empty();
    p->movingspeed = h.speed;
}

void addMover(GameObject& spawner, const MoverData& m) {
    switch (m.kind) {
    case MoverData::Kind::Path: {
        auto* path = spawner.addComponent<Moveobject>();
        // The points hang from the spawner's parent, not from the spawner, so they stay put while
        // the spawner travels between them. The spawner must therefore have a parent; build finds
        // it under the container, so it does.
        GameObject& container = *spawner.transform()->parent()->gameObject();
        for (std::size_t i = 0; i < m.points.size(); ++i)
            path->points.push_back(
                marker(container, spawner.name() + "Point" + std::to_string(i), m.points[i]));
        path->Speed = m.speed;
        path->Isreverse = m.mode == MoverData::Mode::Reverse;
        // Teleport sets both Isloop and Isteleportype, Loop sets Isloop alone, and Reverse sets
        // neither of them.
        path->Isloop = m.mode == MoverData::Mode::Loop || m.mode == MoverData::Mode::Teleport;
        path->Isteleportype = m.mode == MoverData::Mode::Teleport;
        return;
    }
    case MoverData::Kind::Slide: {
        auto* slide = spawner.addComponent<MoveTarget>();
        // The cast carries the number over unchecked, so the axis values in the data must keep the
        // numbering of moveAxis.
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
    case MoverData::Kind::Spin: {
        auto* s = spawner.addComponent<Rotateobj>();
        s->XSpeedvalue = m.spin.x;
        s->YSpeedvalue = m.spin.y;
        s->Zspeedvalue = m.spin.z;
        return;
    }
    }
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
            // One bad index costs that mover alone; the remaining movers are still placed.
            continue;
        }
        addMover(*spawner->gameObject(), m);
    }
}

} // namespace mk::content
