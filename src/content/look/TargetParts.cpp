/*
 * Builds target models piece by piece: placed child objects, their drawn mesh, and hit parts that
 * link a trigger box to a target script and a score. hitPart makes its object with child and, when
 * given a mesh, draws it with look. dummyController stands apart and hands every caller the same
 * animation states.
 */
#include "content/look/TargetParts.h"

#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace mk::content {

GameObject* TargetParts::child(GameObject& parent, const std::string& name, Vec3 local) {
    GameObject* go = parent.world().create(name, parent.transform());
    go->setLayer(parent.layer());
    go->transform()->setLocalPosition(local);
    return go;
}

void TargetParts::look(GameObject& go, const MeshPtr& mesh, Color color) {
    auto* r = go.addComponent<MeshRenderer>();
    r->setMesh(mesh);
    r->setMaterial(Material::make(go.name(), color));
}

Bullethitscript* TargetParts::hitPart(GameObject& parent, AIBasescript& target, const char* name, Vec3 local,
                                      Vec3 size, const char* tag, int score, const MeshPtr& mesh,
                                      Color color) {
    GameObject* go = child(parent, name, local);
    go->setTag(tag);
    auto* box = go->addComponent<BoxCollider>();
    // The size goes either to the object's scale or to the box, not to both. The scale stretches
    // the box along with the mesh, so a size of 0.5 applied twice would leave a box only 0.25
    // wide.
    if (mesh) {
        go->transform()->setLocalScale(size);
        look(*go, mesh, color);
    } else {
        box->setSize(size);
    }
    box->setTrigger(true);
    auto* part = go->addComponent<Bullethitscript>();
    part->Scoretoassign = score;
    part->CurrentAIbasescript = &target;
    return part;
}

// Built on the first call and shared from then on, so it is const. Down ends at -90 degrees, where
// Up begins, so a board that has fallen rises without a jump.
std::shared_ptr<const AnimatorController> TargetParts::dummyController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Humantarget");
        c->addTrigger("down").addTrigger("up");
        c->addState("Idle", AnimClip("Idle", 0.1f).eulerAngles("", {{0, Vec3{0, 0, 0}}}));
        c->addState("Down",
                    AnimClip("Down", 0.25f).eulerAngles("", {{0, Vec3{0, 0, 0}}, {0.25f, Vec3{-90, 0, 0}}}));
        c->addState("Up",
                    AnimClip("Up", 0.25f).eulerAngles("", {{0, Vec3{-90, 0, 0}}, {0.25f, Vec3{0, 0, 0}}}));
        c->addAnyStateTransition("Down").whenTrigger("down");
        c->addAnyStateTransition("Up").whenTrigger("up");
        return c;
    }();
    return controller;
}

} // namespace mk::content
