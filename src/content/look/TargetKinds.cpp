/*
 * Assembles the shootable objects from drawn models, trigger parts and target scripts, and ties
 * each builder to a resource path. A builder fills the root it is given: it sets a layer, adds the
 * target script, then hangs scoring hit parts that point back to that script. Bottles, boards,
 * fruit and pots go through burstable, which also lays out the frozen pieces, so their model must
 * be built first and handed over for hiding. The two dummies share their own helper, while plate,
 * balloon and drone are wired by hand.
 */
#include "content/look/TargetKinds.h"

#include <array>
#include <memory>
#include <string>

#include "content/look/ModelShapes.h"
#include "content/look/SoundBank.h"
#include "content/look/TargetModels.h"
#include "content/look/TargetParts.h"
#include "game/session/CreateAIobjects.h"
#include "game/targets/AIbottlescript.h"
#include "game/targets/AIdronescript.h"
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

// Bottles, fruit, pots, plates and balloons use the first layer; boards, dummies and the drone use
// the second. The second goes together with Restrictpenetration: burstable derives the flag from
// the layer, but the dummy and drone builders set both by hand, so change them as a pair.
constexpr int kPassThroughLayer = 11;
constexpr int kStopperLayer = 12;

using MeshPtr = std::shared_ptr<const Mesh>;

// Puts one AudioSource on the root and hands it to the target script, which gets one clip for a
// hit and one for a break. Play on create is off so that spawning a target makes no noise.
void addSounds(GameObject& root, AIBasescript& target, const char* hit, const char* broken) {
    auto* source = root.addComponent<AudioSource>();
    source->setPlayOnCreate(false);
    target.Currentaudiosource = source;
    target.Hitsounds = {SoundBank::get(hit)};
    target.Damagedsounds = {SoundBank::get(broken)};
}

// What a bursting kind is: a hit part of `size` standing on the origin, an intact model,
// and four quarter pieces that are shown, and fly apart, only when it breaks.
struct BurstLook {
    // The builders fill this struct by position, so a field added or moved here must be changed in
    // each of their lists as well. The shard mesh is a function rather than a mesh, called when
    // the pieces are built; a null shard texture means plain colour.
    const char* tag;
    int layer;
    Currentobjtype kind;
    Impacteffect effect;
    Vec3 size;
    int score;
    float pieceMass;
    const char* hitSound;
    const char* breakSound;
    const MeshPtr& (*shardMesh)();
    Color shardColor;
    const char* shardTexture;
};

// The script, sounds and lists live on root, while the hit part and pieces hang under body. The
// two are the same object for a fixed target, but differ when the breakable part is raised or
// moves, as with a board's panel or the turntable's seat.
AIbottlescript& burstable(GameObject& root, GameObject& body, const BurstLook& k, GameObject* model) {
    root.setLayer(k.layer);
    body.setLayer(k.layer);
    auto* t = root.addComponent<AIbottlescript>();
    t->_currentobjecttype = k.kind;
    t->Maximumshots = 1;
    t->Restrictpenetration = k.layer == kStopperLayer;
    t->Currentimpacteffect = k.effect;
    addSounds(root, *t, k.hitSound, k.breakSound);
    const Vec3 s = k.size;
    // Only a board's part is called Face; bottles, fruit and pots all get Body. The part is
    // centred at half the height, so its lower edge rests on the body's origin.
    const char* partName = k.kind == Currentobjtype::board ? "Face" : "Body";
    TargetParts::hitPart(body, *t, partName, {0, s.y * 0.5f, 0}, s, k.tag, k.score);
    if (model) t->Disableobjets.emplace_back(model);
    GameObject* holder = TargetParts::child(body, "Pieces", {});
    // thinner than the hit part, so a ray meets the part's face before any piece
    const Vec3 quarter{s.x * 0.49f, s.y * 0.49f, s.z * 0.6f};
    // Centres of a two by two grid over the front of the hit part. For a board 1 wide and 1 tall
    // they lie at x -0.25 and 0.25, y 0.25 and 0.75, and with quarters 0.49 wide a gap of 0.01
    // separates neighbours. The board's part reaches z -0.04, its pieces only -0.024.
    const std::array<Vec3, TargetKinds::kPieceCount> at{Vec3{-s.x * 0.25f, s.y * 0.25f, 0},
                                                        {s.x * 0.25f, s.y * 0.25f, 0},
                                                        {-s.x * 0.25f, s.y * 0.75f, 0},
                                                        {s.x * 0.25f, s.y * 0.75f, 0}};
    const auto shardPaint = TargetModels::paint(k.shardColor, k.shardTexture);
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject* p = TargetParts::child(*holder, "Piece" + std::to_string(i), at[i]);
        p->transform()->setLocalScale(quarter);
        p->addComponent<BoxCollider>();
        auto* rb = p->addComponent<Rigidbody>();
        rb->setMass(k.pieceMass);
        // Being kinematic, weightless and frozen on all axes holds a piece in place while the
        // target is whole. Allpieces gives the script the bodies to set loose on a break.
        rb->setKinematic(true);
        rb->setUseGravity(false);
        rb->setConstraints(Freeze::All);
        t->Allpieces.push_back(rb);
        // The shard takes its size from the piece's scale, so its own scale stays 1.
        GameObject* shard = TargetModels::part(*p, "Shard", {}, {1, 1, 1}, k.shardMesh(), shardPaint);
        // With an intact model in front, the shards start hidden and are listed for showing, the
        // counterpart of the model listed for hiding above. Without a model the shards stay
        // visible and are themselves the look of the whole target.
        if (model) {
            shard->setActive(false);
            t->Enableobjects.emplace_back(shard);
        }
    }
    return *t;
}

const Color kGlass{0.2f, 0.6f, 0.3f, 0.8f};
const Color kAmber{0.65f, 0.35f, 0.1f, 0.85f};

// The hit size stops at 0.7, below the full model height of 1.0, because the neck has a hit part
// of its own. Only the colour varies between bottles, and it tints the shards to match the glass.
BurstLook bottleLook(Color glass) {
    return {"Bottle",
            kPassThroughLayer,
            Currentobjtype::bottle,
            Impacteffect::None,
            {0.24f, 0.7f, 0.24f},
            5,
            0.2f,
            "BottleHit",
            "BottleBreak",
            &Mesh::cylinder,
            glass,
            nullptr};
}

// The neck scores more than the body: a harder shot on a thinner part.
void addNeck(GameObject& body, AIBasescript& target) {
    // Centred at 0.85 and 0.3 tall, the neck part covers 0.7 to 1.0, starting where the bottle's
    // body part ends. It reports to the same target, so a neck hit counts against the same single
    // shot.
    TargetParts::hitPart(body, target, "Neck", {0, 0.85f, 0}, {0.1f, 0.3f, 0.1f}, "Bottle", 10);
}

void buildBottle(GameObject& root) {
    GameObject* model = TargetModels::bottle(root, 1.0f, 0.26f, kGlass);
    addNeck(root, burstable(root, root, bottleLook(kGlass), model));
}

// The target script sits on the still root, but the bottle, its hit parts and its pieces hang from
// a seat on the turning arm, so all of them circle together at a radius of 0.6.
void buildBottleRotateRound(GameObject& root) {
    root.setLayer(kPassThroughLayer);
    const auto steel = TargetModels::paint({0.45f, 0.45f, 0.5f, 1}, "Concrete", 0.3f);
    TargetModels::part(root, "Base", {0, 0.03f, 0}, {0.5f, 0.03f, 0.5f}, Mesh::cylinder(), steel);
    TargetModels::part(root, "Stand", {0, 0.4f, 0}, {0.08f, 0.4f, 0.08f}, Mesh::cylinder(), steel);
    GameObject* arm = TargetParts::child(root, "Arm", {0, 0.8f, 0});
    // The bar runs from x -0.05 to 0.65 and is 0.04 thick, so its top is at 0.02, just the height
    // at which the seat is placed. The bottle therefore stands 0.82 above the root.
    TargetModels::part(*arm, "Bar", {0.3f, 0, 0}, {0.7f, 0.04f, 0.08f}, Mesh::box(),
                       TargetModels::paint(Color::white(), "Hazard", 2));
    TargetModels::part(*arm, "Hub", {}, {0.12f, 0.05f, 0.12f}, Mesh::cylinder(), steel);
    auto* spin = arm->addComponent<Animator>();
    spin->setController(TargetModels::spinner("Turntable", 4.0f));
    GameObject* seat = TargetParts::child(*arm, "Seat", {0.6f, 0.02f, 0});
    GameObject* model = TargetModels::bottle(*seat, 1.0f, 0.26f, kAmber);
    AIbottlescript& t = burstable(root, *seat, bottleLook(kAmber), model);
    addNeck(*seat, t);
    // The arm's animator is added to the target's own list so the script can reach it, as it sits
    // on a child and not on the root.
    t.Allanimators.push_back(spin);
}

void buildBoard(GameObject& root, bool legs) {
    // Height of the panel's lower edge. The face is 1 tall, so it covers 0.9 to 1.9 with legs and
    // 0.5 to 1.5 on a post; the supports below are sized from the same value.
    const float lift = legs ? 0.9f : 0.5f;
    GameObject* panel = TargetParts::child(root, "Panel", {0, lift, 0});
    const Vec3 face{1, 1, 0.08f};
    GameObject* model = TargetModels::boardFace(*panel, {0, face.y * 0.5f, 0}, face);
    burstable(root, *panel,
              {"Board", kStopperLayer, Currentobjtype::board, Impacteffect::Wood, face, 10, 0.5f, "BoardHit",
               "BoardBreak", &Mesh::box, Color::white(), "Wood"},
              model);
    const auto wood = TargetModels::paint(Color::white(), "Wood");
    if (!legs) {
        // The supports hang from the root and not the panel, and are not in the list of things to
        // hide, so they remain when the face bursts.
        TargetModels::part(root, "Post", {0, lift * 0.5f, 0.06f}, {0.1f, lift, 0.05f}, Mesh::box(), wood);
        TargetModels::part(root, "Foot", {0, 0.03f, 0.06f}, {0.5f, 0.06f, 0.3f}, Mesh::box(), wood);
        return;
    }
    // Each leg is 0.1 longer than the lift and centred at half of it. With a lift of 0.9 it runs
    // from -0.05 to 0.95, slightly into the ground and slightly up behind the panel.
    for (float x : {-0.4f, 0.4f})
        TargetModels::part(root, x < 0 ? "LegLeft" : "LegRight", {x, lift * 0.5f, 0.1f},
                           {0.08f, lift + 0.1f, 0.08f}, Mesh::box(), wood);
    TargetModels::part(root, "Brace", {0, lift * 0.4f, 0.1f}, {0.8f, 0.06f, 0.05f}, Mesh::box(), wood);
}

// One size drives the model, the hit part and the pieces, so they stay in proportion when a fruit
// is resized. Fruit shares the bottle's object type, and its shards are spheres in the juice
// colour.
void buildFruit(GameObject& root, TargetModels::Fruit kind, Color juice, Vec3 size, int score) {
    GameObject* model = TargetModels::fruit(root, kind, size);
    burstable(root, root,
              {"Fruit", kPassThroughLayer, Currentobjtype::bottle, Impacteffect::None, size, score, 0.3f,
               "FruitHit", "FruitBreak", &Mesh::sphere, juice, nullptr},
              model);
}

// Follows the fruit's route, but with smoke as the impact effect and box shards in the clay colour
// of the model.
void buildPot(GameObject& root) {
    const Vec3 size{0.5f, 0.5f, 0.5f};
    GameObject* model = TargetModels::pot(root, size);
    burstable(root, root,
              {"Pot",
               kPassThroughLayer,
               Currentobjtype::bottle,
               Impacteffect::Smoke,
               size,
               10,
               0.4f,
               "PotHit",
               "PotBreak",
               &Mesh::box,
               {0.78f, 0.4f, 0.22f, 1},
               "Sand"},
              model);
}

// A dummy whose child "Board" is the animated part, standing on a hinge at its feet.
AIhumantarget& dummy(GameObject& root, ParentRotation motion, GameObject*& board) {
    // Root keeps the script and sounds; only the child returned through board is animated. Callers
    // must hang whatever should fall on board, and leave on root whatever should stay standing.
    root.setLayer(kStopperLayer);
    auto* t = root.addComponent<AIhumantarget>();
    t->currentType = motion;
    t->Maximumshots = 3;
    t->Restrictpenetration = true;
    t->Currentimpacteffect = motion == ParentRotation::falldown ? Impacteffect::Smoke : Impacteffect::Wood;
    addSounds(root, *t, "BoardHit", "BoardBreak");
    // Placed at the root's origin, so a rotation of this child pivots at ground level instead of
    // about the figure's middle.
    board = TargetParts::child(root, "Board", {});
    auto* anim = board->addComponent<Animator>();
    anim->setController(TargetParts::dummyController());
    t->Humantargetboardanim = anim;
    return *t;
}

void buildHumantarget(GameObject& root) {
    GameObject* board = nullptr;
    AIhumantarget& t = dummy(root, ParentRotation::falldownAndup, board);
    const Color paper{0.9f, 0.82f, 0.62f, 1};
    // Chest covers 0.6 to 1.4 and head 1.5 to 1.8; the neck drawn by dummyLimbs bridges the space
    // between. Given a mesh and colour, these hit parts draw themselves, unlike those of the
    // bursting kinds.
    TargetParts::hitPart(*board, t, "Chest", {0, 1.0f, 0}, {0.5f, 0.8f, 0.05f}, "Board", 10, Mesh::box(),
                         paper);
    TargetParts::hitPart(*board, t, "Head", {0, 1.65f, 0}, {0.3f, 0.3f, 0.05f}, "BonusPoint", 20,
                         Mesh::sphere(), paper);
    // rings on the chest show where to aim
    TargetModels::part(*board, "Rings", {0, 1.05f, -0.03f}, {0.36f, 0.36f, 0.01f}, Mesh::box(),
                       TargetModels::paint(Color::white(), "TargetRings"));
    TargetModels::dummyLimbs(*board, paper);
    // On the root, so the foot stays on the ground while the board falls and rises.
    TargetModels::part(root, "Foot", {0, 0.03f, 0.05f}, {0.6f, 0.06f, 0.3f}, Mesh::box(),
                       TargetModels::paint(Color::white(), "Wood"));
}

void buildHumanBody(GameObject& root) {
    GameObject* body = nullptr;
    AIhumantarget& t = dummy(root, ParentRotation::falldown, body);
    const Color cloth{0.3f, 0.35f, 0.5f, 1};
    const Color skin{0.9f, 0.75f, 0.6f, 1};
    TargetParts::hitPart(*body, t, "Body", {0, 0.9f, 0}, {0.45f, 0.45f, 0.3f}, "Board", 10, Mesh::capsule(),
                         cloth);
    TargetParts::hitPart(*body, t, "Head", {0, 1.45f, 0}, {0.26f, 0.26f, 0.26f}, "BonusPoint", 20,
                         Mesh::sphere(), skin);
    TargetModels::humanoidLimbs(*body, cloth, skin);
}

void buildPlate(GameObject& root) {
    root.setLayer(kPassThroughLayer);
    auto* plate = root.addComponent<AIplatescript>();
    plate->Maximumshots = 1;
    plate->Currentimpacteffect = Impacteffect::Metal;
    // The same sound serves for hit and break, since the first shot already uses up the plate.
    addSounds(root, *plate, "PlateHit", "PlateHit");
    TargetParts::hitPart(root, *plate, "Face", {0, 0.2f, 0}, {0.4f, 0.4f, 0.04f}, "Plate", 5);
    TargetModels::plate(root, {0, 0.2f, 0}, 0.4f);
}

void buildBaloon(GameObject& root) {
    root.setLayer(kPassThroughLayer);
    GameObject* burst = root.world().createTemplate("BaloonBurst");
    auto* fx = burst->addComponent<ParticleEffect>();
    fx->setDuration(0.2f);
    fx->setStartLifetime(0.3f);
    fx->setEmissionRate(0);
    // With the continuous rate at zero, these 12 particles are the whole effect, thrown out in all
    // directions by the 180 degree spread.
    fx->setBurstCount(12);
    fx->setSpreadAngle(180);
    auto* mover = root.addComponent<MoveObject>();
    mover->BaloonEffect = burst;
    auto* t = root.addComponent<AIproperties>();
    t->Maximumshots = 1;
    addSounds(root, *t, "BaloonPop", "BaloonPop");
    // the skin is drawn on the root, so the balloon's colour change shows
    auto* r = root.addComponent<MeshRenderer>();
    r->setMesh(ModelShapes::balloon());
    r->setMaterial(TargetModels::paint({1, 0, 0, 1}));
    // The trigger sits on a child centred on the drawn skin: at y 1.2 and 0.6 tall it covers 0.9
    // to 1.5, from the knot to the top. It is wired by hand because it uses a sphere collider, so
    // tag, score and target must be set here.
    GameObject* skin = TargetParts::child(root, "Skin", {0, 1.2f, 0});
    skin->setTag("Baloon");
    skin->transform()->setLocalScale({0.5f, 0.6f, 0.5f});
    skin->addComponent<SphereCollider>()->setTrigger(true);
    auto* part = skin->addComponent<Bullethitscript>();
    part->Scoretoassign = 5;
    part->CurrentAIbasescript = t;
    TargetModels::part(root, "String", {0, 0.45f, 0}, {0.008f, 0.45f, 0.008f}, Mesh::cylinder(),
                       TargetModels::paint({0.9f, 0.9f, 0.9f, 1}));
}

// A hovering drone: the rig bobs and shakes on "Hitanim"; the drone under it is the target.
std::shared_ptr<const AnimatorController> hoverController() {
    // Built on the first call and shared by every drone, so an edit to it reaches all of them.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Drone");
        c->addTrigger("Hitanim");
        AnimClip hover("Hover", 2.0f, true);
        // One loop goes up and right, back through the middle, then down and left. The first and
        // last keys are equal, so the repeat does not jump.
        hover.position("", {{0, Vec3{0, 0, 0}},
                            {0.5f, Vec3{0.05f, 0.12f, 0}},
                            {1, Vec3{0, 0, 0}},
                            {1.5f, Vec3{-0.05f, -0.12f, 0}},
                            {2, Vec3{0, 0, 0}}});
        AnimClip hit("Hit", 0.4f);
        // A roll that swings 18, -14 and 8 degrees and ends level, so it dies out within 0.4
        // seconds.
        hit.eulerAngles("", {{0, Vec3{0, 0, 0}},
                             {0.1f, Vec3{0, 0, 18}},
                             {0.2f, Vec3{0, 0, -14}},
                             {0.3f, Vec3{0, 0, 8}},
                             {0.4f, Vec3{0, 0, 0}}});
        c->addState("Hover", hover);
        c->addState("Hit", hit);
        // The trigger name must match the one declared above. Any state may enter Hit, so a second
        // shot can interrupt the shake; once the clip has played through, the drone goes back to
        // hovering.
        c->addAnyStateTransition("Hit").whenTrigger("Hitanim");
        c->addTransition("Hit", "Hover").exitTime(1);
        return c;
    }();
    return controller;
}

void buildDrone(GameObject& holder) {
    // the clip moves the rig about its place under the holder
    GameObject* rig = TargetParts::child(holder, "Rig", {});
    rig->addComponent<Animator>()->setController(hoverController());
    GameObject* root = TargetParts::child(*rig, "Drone", {});
    root->setLayer(kStopperLayer);
    auto* t = root->addComponent<AIdronescript>();
    t->Maximumshots = TargetKinds::kDroneHits;
    t->Restrictpenetration = true;
    t->Currentimpacteffect = Impacteffect::Metal;
    addSounds(*root, *t, "DroneHit", "DroneBreak");
    // The box reaches 0.4 from the centre on x and z, covering the rotor hubs at 0.33 but not the
    // blade tips at about 0.51.
    TargetParts::hitPart(*root, *t, "Hull", {}, {0.8f, 0.25f, 0.8f}, "Board", 10);
    GameObject* model = TargetModels::drone(*root);
    t->Disableobjets.emplace_back(model);
    // A sibling of the model and not its child, so hiding the model on a break leaves the smoke
    // free to show. It stays inactive until then.
    GameObject* smoke = TargetParts::child(*root, "Wreck", {});
    auto* fx = smoke->addComponent<ParticleEffect>();
    fx->setStartColor({0.2f, 0.2f, 0.2f, 0.8f});
    fx->setStartSize(0.3f);
    fx->setStartSpeed(1);
    fx->setBurstCount(20);
    fx->setSpreadAngle(180);
    smoke->setActive(false);
    t->Enableobjects.emplace_back(smoke);
}

} // namespace

void TargetKinds::registerAll(Program& program) {
    Resources& r = program.resources();
    // The path comes from CreateAIobjects, so the registered name and the one derived for a
    // spawner kind cannot drift apart.
    auto add = [&r](Objecttype t, Resources::Builder b) {
        r.registerPrefab(CreateAIobjects::resourcePath(t), b);
    };
    add(Objecttype::Humantarget, buildHumantarget);
    add(Objecttype::Bottle, buildBottle);
    add(Objecttype::Plate, buildPlate);
    // Builders that need more than the root are wrapped in a lambda that fixes the extra
    // arguments.
    add(Objecttype::TargetBoardwithlegs, [](GameObject& g) { buildBoard(g, true); });
    add(Objecttype::TargetBoard, [](GameObject& g) { buildBoard(g, false); });
    using Fruit = TargetModels::Fruit;
    add(Objecttype::Papaya, [](GameObject& g) {
        buildFruit(g, Fruit::Papaya, {1, 0.55f, 0.2f, 1}, {0.3f, 0.45f, 0.3f}, 5);
    });
    add(Objecttype::Pineapple, [](GameObject& g) {
        buildFruit(g, Fruit::Pineapple, {1, 0.9f, 0.4f, 1}, {0.3f, 0.5f, 0.3f}, 5);
    });
    add(Objecttype::Pumpkin, [](GameObject& g) {
        buildFruit(g, Fruit::Pumpkin, {1, 0.6f, 0.1f, 1}, {0.6f, 0.45f, 0.6f}, 10);
    });
    add(Objecttype::Watermelon, [](GameObject& g) {
        buildFruit(g, Fruit::Watermelon, {0.95f, 0.25f, 0.3f, 1}, {0.5f, 0.45f, 0.5f}, 10);
    });
    add(Objecttype::Baloon, buildBaloon);
    add(Objecttype::pot, buildPot);
    add(Objecttype::HumanBody, buildHumanBody);
    add(Objecttype::BottleRotateRound, buildBottleRotateRound);
    // The drone has no Objecttype here, so it is registered under its own constant path.
    r.registerPrefab(kDronePath, buildDrone);
}

} // namespace mk::content
