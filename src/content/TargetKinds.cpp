/*
 * Registers a builder for each target prefab; when run, a builder turns an empty root object into
 * a finished target. A builder puts the target script on the root first, because the hit parts
 * made next are handed that script to report to, and then adds scenery that carries no score.
 * Bottles, boards, fruit and pots share burstable, which adds the pieces that fly apart, while the
 * two standing figures share dummy, which adds an animated board. The plate and the balloon are
 * put together on their own.
 */
#include "content/TargetKinds.h"

#include <array>
#include <memory>
#include <string>

#include "content/SoundBank.h"
#include "content/TargetParts.h"
#include "game/session/CreateAIobjects.h"
#include "game/targets/AIbottlescript.h"
#include "game/targets/AIhumantarget.h"
#include "game/targets/AIplatescript.h"
#include "game/targets/AIproperties.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/MoveObject.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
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

namespace mk::content {

namespace {

// Bullets fly on through targets on the first layer and stop at those on the second. AutoPlayer
// holds its own constant for layer 11 and judges its line of fire by it, so the two must change
// together.
constexpr int kPassThroughLayer = 11;
constexpr int kStopperLayer = 12;

using MeshPtr = std::shared_ptr<const Mesh>;

// A drawn piece of scenery on the target that is never hit.
GameObject* prop(GameObject& parent, const std::string& name, Vec3 local, Vec3 size, const MeshPtr& mesh,
                 Color color) {
    // No collider is added here. Callers that need one, for the burst pieces and the balloon's
    // skin, add it to the object returned.
    GameObject* go = TargetParts::child(parent, name, local);
    go->transform()->setLocalScale(size);
    TargetParts::look(*go, mesh, color);
    return go;
}

// The source stays silent on creation, so a target makes no noise when it appears. Both sound
// lists are replaced by a list of one clip.
void addSounds(GameObject& root, AIBasescript& target, const char* hit, const char* broken) {
    auto* source = root.addComponent<AudioSource>();
    source->setPlayOnCreate(false);
    target.Currentaudiosource = source;
    target.Hitsounds = {SoundBank::get(hit)};
    target.Damagedsounds = {SoundBank::get(broken)};
}

// What a bursting kind looks like: a body of `size` standing on the origin, drawn as four
// quarter pieces of `mesh` that fly apart when it breaks.
struct BurstLook {
    const char* tag;
    int layer;
    Currentobjtype kind;
    Impacteffect effect;
    // A function rather than a mesh: it is called while a target is being built, so the constant
    // kBottleLook needs no mesh at program start.
    const MeshPtr& (*mesh)();
    Color color;
    Vec3 size;
    int score;
    float pieceMass;
    const char* hitSound;
    const char* breakSound;
};

// The root carries the script and the sounds, the body carries the hit part and the pieces. They
// may be the same object, as for a plain bottle, or the body may be a child that is raised or
// turning, as for the board's panel and the turntable's seat. The script is returned so the caller
// can attach further parts to it.
AIbottlescript& burstable(GameObject& root, GameObject& body, const BurstLook& k) {
    root.setLayer(k.layer);
    body.setLayer(k.layer);
    auto* t = root.addComponent<AIbottlescript>();
    t->_currentobjecttype = k.kind;
    t->Maximumshots = 1;
    // Derived from the layer, so the flag and the layer cannot disagree about whether a bullet
    // goes on.
    t->Restrictpenetration = k.layer == kStopperLayer;
    t->Currentimpacteffect = k.effect;
    addSounds(root, *t, k.hitSound, k.breakSound);
    const Vec3 s = k.size;
    const char* partName = k.kind == Currentobjtype::board ? "Face" : "Body";
    // Raised by half its height so that its base rests on the body's origin: a bottle 0.7 tall is
    // centred at 0.35.
    TargetParts::hitPart(body, *t, partName, {0, s.y * 0.5f, 0}, s, k.tag, k.score);
    GameObject* holder = TargetParts::child(body, "Pieces", {});
    // thinner than the hit part, so a ray meets the part's face before any piece
    const Vec3 quarter{s.x * 0.49f, s.y * 0.49f, s.z * 0.6f};
    // Centres of a two by two grid filling the hit part, lower row first. For the bottle, 0.24
    // wide and 0.7 tall, they lie at x -0.06 and 0.06 and at y 0.175 and 0.525.
    const std::array<Vec3, TargetKinds::kPieceCount> at{Vec3{-s.x * 0.25f, s.y * 0.25f, 0},
                                                        {s.x * 0.25f, s.y * 0.25f, 0},
                                                        {-s.x * 0.25f, s.y * 0.75f, 0},
                                                        {s.x * 0.25f, s.y * 0.75f, 0}};
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject* p = prop(*holder, "Piece" + std::to_string(i), at[i], quarter, k.mesh(), k.color);
        p->addComponent<BoxCollider>();
        auto* rb = p->addComponent<Rigidbody>();
        rb->setMass(k.pieceMass);
        // Kinematic, without gravity and frozen on all axes, the pieces hold the shape of the
        // whole object instead of dropping as soon as they exist. The script receives their bodies
        // through Allpieces.
        rb->setKinematic(true);
        rb->setUseGravity(false);
        rb->setConstraints(Freeze::All);
        t->Allpieces.push_back(rb);
    }
    return *t;
}

const BurstLook kBottleLook{"Bottle",
                            kPassThroughLayer,
                            Currentobjtype::bottle,
                            Impacteffect::None,
                            &Mesh::cylinder,
                            Color{0.2f, 0.6f, 0.3f, 0.8f},
                            {0.24f, 0.7f, 0.24f},
                            5,
                            0.2f,
                            "BottleHit",
                            "BottleBreak"};

// The neck starts where the body ends: centred at 0.85 and 0.3 tall, it spans 0.7 to 1.0 above a
// body 0.7 tall. It scores 10 against the body's 5 and adds no burst pieces. Its tag and colour
// repeat those of kBottleLook and have to be changed along with them.
void addNeck(GameObject& body, AIBasescript& target) {
    TargetParts::hitPart(body, target, "Neck", {0, 0.85f, 0}, {0.1f, 0.3f, 0.1f}, "Bottle", 10,
                         Mesh::cylinder(), Color{0.2f, 0.6f, 0.3f, 0.8f});
}

void buildBottle(GameObject& root) {
    addNeck(root, burstable(root, root, kBottleLook));
}

// A looping clip turning the arm once round in `seconds`.
std::shared_ptr<const AnimatorController> spinController() {
    // Made on the first call and shared by all turntables after that; it is const, so no turntable
    // can alter it for the others.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Turntable");
        AnimClip spin("Spin", 4.0f, true);
        // One turn in 4 seconds, 90 degrees per second on average. The last key faces the same way
        // as the first, so the loop restarts without a visible jump.
        spin.eulerAngles("", {{0, Vec3{0, 0, 0}}, {2, Vec3{0, 180, 0}}, {4, Vec3{0, 360, 0}}});
        c->addState("Spin", spin);
        return c;
    }();
    return controller;
}

void buildBottleRotateRound(GameObject& root) {
    root.setLayer(kPassThroughLayer);
    prop(root, "Stand", {0, 0.4f, 0}, {0.12f, 0.4f, 0.12f}, Mesh::cylinder(), Color{0.4f, 0.4f, 0.45f, 1});
    GameObject* arm = TargetParts::child(root, "Arm", {0, 0.8f, 0});
    prop(*arm, "Bar", {0.3f, 0, 0}, {0.7f, 0.04f, 0.08f}, Mesh::box(), Color{0.4f, 0.4f, 0.45f, 1});
    auto* spin = arm->addComponent<Animator>();
    spin->setController(spinController());
    // The seat is a child of the arm, 0.6 from its axis, so the bottle circles the stand while the
    // root, which carries the target script, stays where it was spawned.
    GameObject* seat = TargetParts::child(*arm, "Seat", {0.6f, 0.02f, 0});
    AIbottlescript& t = burstable(root, *seat, kBottleLook);
    addNeck(*seat, t);
    t.Allanimators.push_back(spin);
}

void buildBoard(GameObject& root, bool legs) {
    // Height of the panel's lower edge. The panel is 1 unit tall, so it spans 0.9 to 1.9 on legs
    // and 0.5 to 1.5 on the post.
    const float lift = legs ? 0.9f : 0.5f;
    GameObject* panel = TargetParts::child(root, "Panel", {0, lift, 0});
    burstable(root, *panel,
              {"Board",
               kStopperLayer,
               Currentobjtype::board,
               Impacteffect::Wood,
               &Mesh::box,
               Color{0.8f, 0.6f, 0.35f, 1},
               {1, 1, 0.08f},
               10,
               0.5f,
               "BoardHit",
               "BoardBreak"});
    if (!legs) {
        prop(root, "Post", {0, lift * 0.5f, 0.06f}, {0.1f, lift, 0.05f}, Mesh::box(),
             Color{0.5f, 0.35f, 0.2f, 1});
        return;
    }
    // The legs are 0.1 longer than the lift and centred at half of it, so they run from -0.05 to
    // 0.95 and overlap the panel's lower edge by 0.05. At z 0.1 they sit clear of the panel, whose
    // far face is at 0.04.
    for (float x : {-0.4f, 0.4f})
        prop(root, x < 0 ? "LegLeft" : "LegRight", {x, lift * 0.5f, 0.1f}, {0.08f, lift + 0.1f, 0.08f},
             Mesh::box(), Color{0.5f, 0.35f, 0.2f, 1});
}

// Fruit has the bottle's object kind and layer, so it bursts by the same route and a bullet goes
// on through it. The caller chooses just the colour, size and score.
void buildFruit(GameObject& root, Color color, Vec3 size, int score) {
    burstable(root, root,
              {"Fruit", kPassThroughLayer, Currentobjtype::bottle, Impacteffect::None, &Mesh::sphere, color,
               size, score, 0.3f, "FruitHit", "FruitBreak"});
}

void buildPot(GameObject& root) {
    burstable(root, root,
              {"Pot",
               kPassThroughLayer,
               Currentobjtype::bottle,
               Impacteffect::Smoke,
               &Mesh::cylinder,
               Color{0.7f, 0.35f, 0.2f, 1},
               {0.5f, 0.5f, 0.5f},
               10,
               0.4f,
               "PotHit",
               "PotBreak"});
}

// A dummy whose child "Board" is the animated part, standing on a hinge at its feet.
AIhumantarget& dummy(GameObject& root, ParentRotation motion, GameObject*& board) {
    // The animated object is handed back through `board`, and callers must hang the hit parts on
    // it rather than on the root: parts on the root would stay upright while the board moves.
    root.setLayer(kStopperLayer);
    auto* t = root.addComponent<AIhumantarget>();
    t->currentType = motion;
    t->Maximumshots = 3;
    t->Restrictpenetration = true;
    t->Currentimpacteffect = motion == ParentRotation::falldown ? Impacteffect::Smoke : Impacteffect::Wood;
    addSounds(root, *t, "BoardHit", "BoardBreak");
    board = TargetParts::child(root, "Board", {});
    auto* anim = board->addComponent<Animator>();
    anim->setController(TargetParts::dummyController());
    t->Humantargetboardanim = anim;
    return *t;
}

// A flat figure with a 10 point chest from 0.6 to 1.4 and a 20 point head from 1.5 to 1.8. The
// foot belongs to the root, so it stays standing when the board falls.
void buildHumantarget(GameObject& root) {
    GameObject* board = nullptr;
    AIhumantarget& t = dummy(root, ParentRotation::falldownAndup, board);
    const Color paper{0.85f, 0.75f, 0.55f, 1};
    TargetParts::hitPart(*board, t, "Chest", {0, 1.0f, 0}, {0.5f, 0.8f, 0.05f}, "Board", 10, Mesh::box(),
                         paper);
    TargetParts::hitPart(*board, t, "Head", {0, 1.65f, 0}, {0.3f, 0.3f, 0.05f}, "BonusPoint", 20, Mesh::box(),
                         paper);
    prop(root, "Foot", {0, 0.3f, 0.05f}, {0.08f, 0.6f, 0.04f}, Mesh::box(), Color{0.5f, 0.35f, 0.2f, 1});
}

// The same arrangement with solid shapes and the falldown motion, which also makes dummy choose
// smoke over wood as the impact effect.
void buildHumanBody(GameObject& root) {
    GameObject* body = nullptr;
    AIhumantarget& t = dummy(root, ParentRotation::falldown, body);
    const Color cloth{0.3f, 0.35f, 0.5f, 1};
    TargetParts::hitPart(*body, t, "Body", {0, 0.9f, 0}, {0.45f, 0.9f, 0.3f}, "Board", 10, Mesh::capsule(),
                         cloth);
    TargetParts::hitPart(*body, t, "Head", {0, 1.6f, 0}, {0.26f, 0.26f, 0.26f}, "BonusPoint", 20,
                         Mesh::sphere(), Color{0.9f, 0.75f, 0.6f, 1});
}

void buildPlate(GameObject& root) {
    root.setLayer(kPassThroughLayer);
    auto* plate = root.addComponent<AIplatescript>();
    plate->Maximumshots = 1;
    plate->Currentimpacteffect = Impacteffect::Metal;
    addSounds(root, *plate, "PlateHit", "PlateHit");
    TargetParts::hitPart(root, *plate, "Face", {0, 0.2f, 0}, {0.4f, 0.02f, 0.4f}, "Plate", 5,
                         Mesh::cylinder(), Color{0.75f, 0.75f, 0.8f, 1});
    // The disc is made lying flat, 0.02 thick along y, and is then tipped a quarter turn so its
    // round face looks along z. The lookup relies on the part name given just above, so both must
    // change together.
    root.transform()->find("Face")->setLocalEulerAngles({90, 0, 0});
}

void buildBaloon(GameObject& root) {
    root.setLayer(kPassThroughLayer);
    // A new burst template is created for each balloon built, and the mover keeps the reference to
    // it.
    GameObject* burst = root.world().createTemplate("BaloonBurst");
    auto* fx = burst->addComponent<ParticleEffect>();
    fx->setDuration(0.2f);
    fx->setStartLifetime(0.3f);
    // With no continuous emission, the particles come from the single burst of 12.
    fx->setEmissionRate(0);
    fx->setBurstCount(12);
    fx->setSpreadAngle(180);
    auto* mover = root.addComponent<MoveObject>();
    mover->BaloonEffect = burst;
    auto* t = root.addComponent<AIproperties>();
    t->Maximumshots = 1;
    addSounds(root, *t, "BaloonPop", "BaloonPop");
    GameObject* skin =
        prop(root, "Skin", {0, 1.2f, 0}, {0.5f, 0.6f, 0.5f}, Mesh::sphere(), Color{1, 0, 0, 1});
    skin->setTag("Baloon");
    // As a trigger the skin detects contact without pushing other bodies away.
    skin->addComponent<SphereCollider>()->setTrigger(true);
    auto* part = skin->addComponent<Bullethitscript>();
    part->Scoretoassign = 5;
    // Ties the part to its target by hand, as hitPart is not used here. AutoPlayer passes over a
    // part whose reference does not lead back to the target it belongs to.
    part->CurrentAIbasescript = t;
    prop(root, "String", {0, 0.45f, 0}, {0.01f, 0.45f, 0.01f}, Mesh::cylinder(), Color::white());
}

} // namespace

void TargetKinds::registerAll(Program& program) {
    Resources& r = program.resources();
    // The path comes from CreateAIobjects, so the naming of prefabs is kept in one place.
    auto add = [&r](Objecttype t, Resources::Builder b) {
        r.registerPrefab(CreateAIobjects::resourcePath(t), b);
    };
    add(Objecttype::Humantarget, buildHumantarget);
    add(Objecttype::Bottle, buildBottle);
    add(Objecttype::Plate, buildPlate);
    // Builders that need more than the root are wrapped in lambdas without captures, which fix the
    // extra arguments and leave the one-parameter form that registration expects.
    add(Objecttype::TargetBoardwithlegs, [](GameObject& g) { buildBoard(g, true); });
    add(Objecttype::TargetBoard, [](GameObject& g) { buildBoard(g, false); });
    add(Objecttype::Papaya, [](GameObject& g) { buildFruit(g, {1, 0.6f, 0.1f, 1}, {0.3f, 0.45f, 0.3f}, 5); });
    add(Objecttype::Pineapple, [](GameObject& g) {
        buildFruit(g, {0.85f, 0.7f, 0.2f, 1}, {0.3f, 0.5f, 0.3f}, 5);
    });
    add(Objecttype::Pumpkin, [](GameObject& g) {
        buildFruit(g, {0.95f, 0.45f, 0.05f, 1}, {0.6f, 0.45f, 0.6f}, 10);
    });
    add(Objecttype::Watermelon, [](GameObject& g) {
        buildFruit(g, {0.2f, 0.55f, 0.2f, 1}, {0.5f, 0.45f, 0.5f}, 10);
    });
    add(Objecttype::Baloon, buildBaloon);
    add(Objecttype::pot, buildPot);
    add(Objecttype::HumanBody, buildHumanBody);
    add(Objecttype::BottleRotateRound, buildBottleRotateRound);
}

} // namespace mk::content
