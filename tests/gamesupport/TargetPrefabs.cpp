/*
 * Builds simple target objects in code and registers them under the resource paths that tests
 * load. registerAll ties each path to a builder function, and place loads the prefab by path and
 * puts a copy in the world, so registration has to come first. The builders share a pattern: a
 * target script on the root, trigger parts that carry the score, and for the bottle and the board
 * a set of held pieces that the script lists for its burst.
 */
#include "gamesupport/TargetPrefabs.h"

#include <array>
#include <memory>
#include <string>

#include "content/look/TargetParts.h"
#include "game/targets/AIbottlescript.h"
#include "game/targets/AIhumantarget.h"
#include "game/targets/AIplatescript.h"
#include "game/targets/AIproperties.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/MoveObject.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace mk::test {

namespace {

// Layer of the bottle, the plate and the baloon. The board and the dummy use the stopper layer and
// also set Restrictpenetration, so a new target that stops bullets needs both.
constexpr int kPassThroughLayer = 11;
constexpr int kStopperLayer = 12;

using content::TargetParts;
// A hit part whose trigger box is `size` in world units (the object's scale stays 1 unless
// `drawn`, which scales a unit box to the size and draws it).
Bullethitscript* hitPart(GameObject& parent, AIBasescript& target, const char* name, Vec3 local, Vec3 size,
                         const char* tag, int score, bool drawn = false) {
    // Without a mesh the part is a trigger that can be hit but not seen; the colour matters only
    // for drawn parts.
    return TargetParts::hitPart(parent, target, name, local, size, tag, score, drawn ? Mesh::box() : nullptr,
                                Color{0.85f, 0.75f, 0.55f, 1});
}

// Adds the pieces of a target that breaks. They are children of one "Pieces" object, named by
// index, and enter Allpieces in the same order, so Piece2 is Allpieces[2] when the list starts
// empty.
void addPieces(GameObject& root, AIbottlescript& target,
               const std::array<Vec3, TargetPrefabs::kPieceCount>& at, Vec3 size, float mass, Color color) {
    GameObject* holder = TargetParts::child(root, "Pieces", {});
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject* p = TargetParts::child(*holder, "Piece" + std::to_string(i), at[i]);
        // The scale turns a unit box into the piece for both the mesh and the collider. A bottle
        // piece 0.35 high at y 0.2 reaches from 0.025 to 0.375, and the one above it starts at
        // 0.425, so they do not touch.
        p->transform()->setLocalScale(size);
        TargetParts::look(*p, Mesh::box(), color);
        p->addComponent<BoxCollider>();
        auto* body = p->addComponent<Rigidbody>();
        body->setMass(mass);
        // Each of these three settings is enough to keep the piece from falling, so a burst has to
        // undo them all.
        body->setKinematic(true);
        body->setUseGravity(false);
        body->setConstraints(Freeze::All);
        target.Allpieces.push_back(body);
    }
}

void buildBottle(GameObject& root) {
    root.setLayer(kPassThroughLayer);
    auto* bottle = root.addComponent<AIbottlescript>();
    bottle->_currentobjecttype = Currentobjtype::bottle;
    bottle->Maximumshots = 1;
    auto* source = root.addComponent<AudioSource>();
    bottle->Currentaudiosource = source;
    bottle->Hitsounds = {AudioClip::silent("BottleHit", 0.3f)};
    bottle->Damagedsounds = {AudioClip::silent("BottleBreak", 0.5f)};
    // The body reaches from y 0 to 0.8 and the neck from 0.8 to 1.1, so they meet without
    // overlapping and a level shot scores as one or the other.
    hitPart(root, *bottle, "Body", {0, 0.4f, 0}, {0.4f, 0.8f, 0.4f}, "Bottle", 5);
    hitPart(root, *bottle, "Neck", {0, 0.95f, 0}, {0.14f, 0.3f, 0.14f}, "Bottle", 10);
    // All four pieces fit inside the body's box, and none is in the neck.
    addPieces(root, *bottle, {Vec3{-0.09f, 0.2f, 0}, {0.09f, 0.2f, 0}, {-0.09f, 0.6f, 0}, {0.09f, 0.6f, 0}},
              {0.12f, 0.35f, 0.12f}, 0.2f, Color{0.2f, 0.6f, 0.3f, 0.8f});
}

void buildBoard(GameObject& root) {
    root.setLayer(kStopperLayer);
    auto* board = root.addComponent<AIbottlescript>();
    board->_currentobjecttype = Currentobjtype::board;
    board->Maximumshots = 1;
    board->Restrictpenetration = true;
    board->Currentimpacteffect = Impacteffect::Wood;
    hitPart(root, *board, "Face", {0, 1, 0}, {1, 1, 0.1f}, "Board", 10);
    // Four squares of 0.48 fill the face of 1 by 1, with gaps of 0.02 between them.
    addPieces(root, *board,
              {Vec3{-0.25f, 0.75f, 0}, {0.25f, 0.75f, 0}, {-0.25f, 1.25f, 0}, {0.25f, 1.25f, 0}},
              {0.48f, 0.48f, 0.06f}, 0.5f, Color{0.8f, 0.6f, 0.35f, 1});
}

void buildHumantarget(GameObject& root) {
    root.setLayer(kStopperLayer);
    auto* dummy = root.addComponent<AIhumantarget>();
    dummy->currentType = ParentRotation::falldownAndup;
    dummy->Maximumshots = 3;
    dummy->Restrictpenetration = true;
    dummy->Currentimpacteffect = Impacteffect::Wood;
    // The animator is on this child and not on the root. The hit parts hang below it, so they tip
    // over with the board while the root stays where it was placed.
    GameObject* board = TargetParts::child(root, "Board", {});
    auto* anim = board->addComponent<Animator>();
    anim->setController(TargetParts::dummyController());
    dummy->Humantargetboardanim = anim;
    // The chest ends at y 1.4 and the head starts at 1.5, so a level shot between them hits
    // neither.
    hitPart(*board, *dummy, "Chest", {0, 1.0f, 0}, {0.5f, 0.8f, 0.05f}, "Board", 10, true);
    hitPart(*board, *dummy, "Head", {0, 1.65f, 0}, {0.3f, 0.3f, 0.05f}, "BonusPoint", 20, true);
}

void buildPlate(GameObject& root) {
    root.setLayer(kPassThroughLayer);
    auto* plate = root.addComponent<AIplatescript>();
    plate->Maximumshots = 1;
    hitPart(root, *plate, "Face", {0, 0.2f, 0}, {0.4f, 0.4f, 0.04f}, "Plate", 5, true);
}

void buildBaloon(GameObject& root) {
    root.setLayer(kPassThroughLayer);
    // The scale reaches the Skin child too, so its collider shrinks together with the drawn
    // sphere.
    root.transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    TargetParts::look(root, Mesh::sphere(), Color::white());
    // The burst is a template of its own and not a child, so the baloon holds only a pointer to
    // it.
    GameObject* burst = root.world().createTemplate("BaloonBurst");
    auto* fx = burst->addComponent<ParticleEffect>();
    fx->setDuration(0.2f);
    fx->setStartLifetime(0.3f);
    // With no steady emission, the 12 particles of the burst are all there is.
    fx->setEmissionRate(0);
    fx->setBurstCount(12);
    fx->setSpreadAngle(180);
    auto* mover = root.addComponent<MoveObject>();
    mover->BaloonEffect = burst;
    auto* target = root.addComponent<AIproperties>();
    target->Maximumshots = 1;
    GameObject* skin = TargetParts::child(root, "Skin", {});
    skin->setTag("Baloon");
    skin->addComponent<SphereCollider>()->setTrigger(true);
    // This part is put together by hand because it needs a sphere in place of hitPart's box. That
    // makes the tag, the trigger flag, the score and the link to the target this builder's job.
    auto* part = skin->addComponent<Bullethitscript>();
    part->Scoretoassign = 5;
    part->CurrentAIbasescript = target;
}

} // namespace

void TargetPrefabs::registerAll(Program& program) {
    Resources& r = program.resources();
    r.registerPrefab(kBottle, buildBottle);
    r.registerPrefab(kBoard, buildBoard);
    r.registerPrefab(kHumantarget, buildHumantarget);
    r.registerPrefab(kPlate, buildPlate);
    r.registerPrefab(kBaloon, buildBaloon);
}

GameObject* TargetPrefabs::place(const char* path, Vec3 position, Transform* parent) {
    Program& program = Program::current();
    GameObject* original = program.resources().load(path);
    // An unknown path gives null here, so a test can check the result before using it.
    if (!original) return nullptr;
    // The copy takes the given position but keeps the prefab's own rotation.
    return program.world().instantiate(*original, position, original->transform()->rotation(), parent);
}

} // namespace mk::test
