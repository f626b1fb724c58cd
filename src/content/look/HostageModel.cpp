/*
 * Builds the two hostage figures from code and the animator controller they share. registerAll
 * gives the resource system one builder for each figure, and both end in buildGirl, which makes a
 * tree of unscaled pivots, hangs the drawn and solid pieces on them, and ties the pivots into a
 * ragdoll. The clips address those same pivots by path, so the names given while building and the
 * paths in the clips must stay equal. controller() builds its states on the first call and hands
 * out the same object afterwards.
 */
#include "content/look/HostageModel.h"

#include <array>
#include <string>
#include <vector>

#include "content/look/SoundBank.h"
#include "content/look/TargetParts.h"
#include "game/targets/CreateGirlCharacter.h"
#include "game/targets/GirlCharacterControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"

namespace mk::content {

namespace {

// Filled by position in registerAll, so the order of the colours here is part of the contract.
struct Outfit {
    Color skin, hair, top, skirt, legs;
};

// A limb piece hanging from `pivot`: drawn, solid and tagged, so the bullet and the ground
// both meet it.
GameObject* limb(GameObject& pivot, const char* name, Vec3 local, Vec3 size, Color color,
                 bool round = false) {
    // The piece is a leaf under its pivot and takes the scale itself. The pivot keeps a scale of
    // one, so joints and pieces further down the limb are not stretched by it.
    GameObject* go = TargetParts::child(pivot, name, local);
    go->setTag("girl");
    go->transform()->setLocalScale(size);
    TargetParts::look(*go, round ? Mesh::sphere() : Mesh::capsule(), color);
    if (round)
        go->addComponent<SphereCollider>();
    else
        go->addComponent<BoxCollider>();
    return go;
}

// An empty, unscaled pivot for animations and ragdoll joints to turn. Its name becomes one step of
// a clip path such as "Figure/Torso/ArmL", so renaming it here means renaming it in the clips too.
GameObject* joint(GameObject& parent, const char* name, Vec3 local) {
    GameObject* go = TargetParts::child(parent, name, local);
    go->setTag("girl");
    return go;
}

// A part of her ragdoll: kinematic while she lives, its share of her mass, and limp, so a fall
// is soaked up rather than rocked on.
Rigidbody* bone(GirlCharacterControl& control, GameObject& pivot, float share) {
    // The share is a fraction of the figure's mass: the hips' 0.16 of 50 kg gives 8 kg. The body
    // is returned so that the next bone outward can be joined to it.
    auto* body = pivot.addComponent<Rigidbody>();
    body->setMass(HostageModel::kMass * share);
    // A kinematic body is not moved by forces or joints, which leaves the pivots to the animator.
    body->setKinematic(true);
    body->setDrag(0.5f);
    body->setAngularDrag(5);
    // a forearm falls further in a step than it is thick
    body->setContinuous(true);
    // The control is given the bones in building order, hips first.
    control.rigidbodies.emplace_back(body);
    return body;
}

// Limits in degrees from her standing pose; swing 1 bends forward and back, swing 2 sideways.
void socket(GameObject& pivot, Rigidbody* parent, Vec3 axis, float forward, float sideways, float twist) {
    // The axis runs along the bone away from its pivot: up for torso and neck, down for arms and
    // legs. The limits are measured from the pose at building time, so the figure has to be built
    // standing straight.
    auto* j = pivot.addComponent<ConeTwistJoint>();
    j->connectedBody = parent;
    j->axis = axis;
    j->normal = {1, 0, 0};
    j->swingLimit1 = forward;
    j->swingLimit2 = sideways;
    j->twistLimit = twist;
}

// Elbows bend the forearm forward (she faces -z), knees the shin back.
void hinge(GameObject& pivot, Rigidbody* parent, float lowest, float highest) {
    // Turning a hanging limb by a positive angle about x carries it toward -z, her front. Elbows
    // therefore get -10 to 140 and knees -140 to 3, the small remainders being the slack past
    // straight.
    auto* j = pivot.addComponent<HingeJoint>();
    j->connectedBody = parent;
    j->axis = {1, 0, 0};
    j->minAngle = lowest;
    j->maxAngle = highest;
}

// Works from the hips outward, because a socket or hinge needs the body of the bone before it. Ten
// joints tie eleven bodies together: six sockets for torso, neck, shoulders and hips, and four
// hinges for elbows and knees.
void buildGirl(GameObject& root, const Outfit& c) {
    root.setTag("girl");
    auto* control = root.addComponent<GirlCharacterControl>();
    auto* anim = root.addComponent<Animator>();
    anim->setController(HostageModel::controller());
    anim->setIKPassEnabled(true);
    control->GirlAnimator = anim;
    auto* voice = root.addComponent<AudioSource>();
    // Her voice has nothing to say at creation; the hurt sounds are handed to the control
    // separately.
    voice->setPlayOnCreate(false);
    control->Characteraudiosource = voice;
    control->Allhurtsounds = {SoundBank::get("Hurt0"), SoundBank::get("Hurt1")};

    // The clips move and turn this pivot rather than the root, so a jump or a spin is laid over
    // wherever the root stands.
    GameObject* figure = joint(root, "Figure", {});
    // The hips are the ragdoll's base and get no joint of their own; the other bodies hang from
    // them directly or through the chest.
    Rigidbody* hips = bone(*control, *figure, 0.16f);
    limb(*figure, "Hips", {0, 0.92f, 0}, {0.3f, 0.2f, 0.2f}, c.skirt);
    limb(*figure, "Skirt", {0, 0.8f, 0}, {0.38f, 0.22f, 0.3f}, c.skirt);
    // Positions are local to the parent pivot: the torso turns at 1.0, the neck sits 0.46 above it
    // at 1.46, and the head's centre is 0.13 higher at 1.59.
    GameObject* torso = joint(*figure, "Torso", {0, 1.0f, 0});
    Rigidbody* chest = bone(*control, *torso, 0.25f);
    socket(*torso, hips, {0, 1, 0}, 35, 20, 25);
    limb(*torso, "Chest", {0, 0.22f, 0}, {0.3f, 0.42f, 0.2f}, c.top);
    GameObject* head = joint(*torso, "Neck", {0, 0.46f, 0});
    bone(*control, *head, 0.08f);
    socket(*head, chest, {0, 1, 0}, 40, 25, 45);
    limb(*head, "Head", {0, 0.13f, 0}, {0.22f, 0.25f, 0.22f}, c.skin, true);
    limb(*head, "Hair", {0, 0.17f, -0.04f}, {0.24f, 0.22f, 0.22f}, c.hair, true);
    // Both sides come from the same numbers, with only x mirrored: the shoulders lie at -0.19 and
    // 0.19, the hips at -0.09 and 0.09.
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        const bool left = side < 0;
        GameObject* arm = joint(*torso, left ? "ArmL" : "ArmR", {0.19f * s, 0.4f, 0});
        Rigidbody* upper = bone(*control, *arm, 0.045f);
        socket(*arm, chest, {0, -1, 0}, 100, 80, 60);
        limb(*arm, "Upper", {0, -0.14f, 0}, {0.08f, 0.28f, 0.08f}, c.top);
        GameObject* fore = joint(*arm, left ? "ForearmL" : "ForearmR", {0, -0.28f, 0});
        bone(*control, *fore, 0.035f);
        hinge(*fore, upper, -10, 140);
        limb(*fore, "Lower", {0, -0.13f, 0}, {0.07f, 0.26f, 0.07f}, c.skin);
        GameObject* leg = joint(*figure, left ? "LegL" : "LegR", {0.09f * s, 0.84f, 0});
        Rigidbody* thigh = bone(*control, *leg, 0.1f);
        socket(*leg, hips, {0, -1, 0}, 60, 25, 15);
        limb(*leg, "Thigh", {0, -0.2f, 0}, {0.12f, 0.4f, 0.12f}, c.legs);
        GameObject* shin = joint(*leg, left ? "ShinL" : "ShinR", {0, -0.42f, 0});
        bone(*control, *shin, 0.07f);
        hinge(*shin, thigh, -140, 3);
        limb(*shin, "Lower", {0, -0.2f, 0}, {0.1f, 0.4f, 0.1f}, c.legs);
        // a flat sole only once she falls, so a leg lying on its side rests rather than rolls
        GameObject* foot = TargetParts::child(*shin, "Sole", {0, -0.37f, -0.03f});
        foot->setTag("girl");
        // The sole's centre is at 0.84 - 0.42 - 0.37 = 0.05 and it is 0.06 thick, so its underside
        // lies 0.02 above her origin. It has a collider but no mesh.
        auto* sole = foot->addComponent<BoxCollider>();
        sole->setSize({0.1f, 0.06f, 0.18f});
        sole->setEnabled(false);
        control->collidersToEnable.emplace_back(sole);
    }
}

// -------------------------------------------------------------------- animation

using Keys = std::vector<AnimKey>;

// One key at time zero, so the value stays constant whatever the clip's length.
Keys hold(Vec3 v) {
    return {{0, v}};
}
// Two poses and back over `length` seconds: a loop that ends where it starts.
Keys swing(Vec3 a, Vec3 b, float length) {
    return {{0, a}, {length * 0.5f, b}, {length, a}};
}

// The base of the other clips: it keys all the animated pivots, so a clip describes a whole pose
// instead of leaning on the one before. Builders then set some paths again, and rely on the later
// curve replacing this one. The neck has no curve here.
AnimClip standing(const char* name, float length, bool loop) {
    AnimClip clip(name, length, loop);
    clip.position("Figure", hold({0, 0, 0}));
    clip.eulerAngles("Figure", hold({}));
    clip.eulerAngles("Figure/Torso", hold({}));
    clip.eulerAngles("Figure/Torso/ArmL", hold({0, 0, -8}));
    clip.eulerAngles("Figure/Torso/ArmR", hold({0, 0, 8}));
    clip.eulerAngles("Figure/Torso/ArmL/ForearmL", hold({}));
    clip.eulerAngles("Figure/Torso/ArmR/ForearmR", hold({}));
    for (const char* leg : {"Figure/LegL", "Figure/LegR"}) clip.eulerAngles(leg, hold({}));
    for (const char* shin : {"Figure/LegL/ShinL", "Figure/LegR/ShinR"}) clip.eulerAngles(shin, hold({}));
    return clip;
}

// Only the torso sways, by two degrees at most, over the clip's full two seconds.
AnimClip idle() {
    AnimClip clip = standing("Idle", 2, true);
    clip.eulerAngles("Figure/Torso", swing({}, {2, 0, 1}, 2));
    return clip;
}

// Legs swing in opposite phase and each arm against the leg on its side. With a stride of 25 over
// 1 s, the left leg is 25 degrees forward at 0, 25 back at 0.5 and forward again at 1, so the loop
// closes. A negative lean tips the torso toward -z, the way she faces.
AnimClip walk(const char* name, float length, float stride, float lean) {
    AnimClip clip = standing(name, length, true);
    const float h = length * 0.5f;
    clip.eulerAngles("Figure/Torso", hold({lean, 0, 0}));
    clip.eulerAngles("Figure/LegL",
                     {{0, Vec3{stride, 0, 0}}, {h, Vec3{-stride, 0, 0}}, {length, Vec3{stride, 0, 0}}});
    clip.eulerAngles("Figure/LegR",
                     {{0, Vec3{-stride, 0, 0}}, {h, Vec3{stride, 0, 0}}, {length, Vec3{-stride, 0, 0}}});
    clip.eulerAngles("Figure/LegL/ShinL", swing({-20, 0, 0}, {-5, 0, 0}, length));
    clip.eulerAngles("Figure/LegR/ShinR", swing({-5, 0, 0}, {-20, 0, 0}, length));
    clip.eulerAngles("Figure/Torso/ArmL",
                     {{0, Vec3{-stride, 0, -8}}, {h, Vec3{stride, 0, -8}}, {length, Vec3{-stride, 0, -8}}});
    clip.eulerAngles("Figure/Torso/ArmR",
                     {{0, Vec3{stride, 0, 8}}, {h, Vec3{-stride, 0, 8}}, {length, Vec3{stride, 0, 8}}});
    return clip;
}

AnimClip jump(const char* name, float length, float height, bool loop) {
    AnimClip clip = standing(name, length, loop);
    clip.position("Figure", swing({}, {0, height, 0}, length));
    clip.eulerAngles("Figure/Torso/ArmL", swing({0, 0, -8}, {0, 0, -160}, length));
    clip.eulerAngles("Figure/Torso/ArmR", swing({0, 0, 8}, {0, 0, 160}, length));
    clip.eulerAngles("Figure/LegL/ShinL", swing({}, {-40, 0, 0}, length));
    clip.eulerAngles("Figure/LegR/ShinR", swing({}, {-40, 0, 0}, length));
    return clip;
}

// Seated: thighs forward, shins down, hips lowered onto the seat.
AnimClip seated(const char* name, Vec3 armAngle) {
    AnimClip clip = standing(name, 1, true);
    // Lowering her by 0.42, the distance from hip to knee, puts the thighs level at 0.84 - 0.42 =
    // 0.42. The shins then hang from there and the feet stay at their standing height.
    clip.position("Figure", hold({0, -0.42f, 0}));
    clip.eulerAngles("Figure/LegL", hold({90, 0, 0}));
    clip.eulerAngles("Figure/LegR", hold({90, 0, 0}));
    clip.eulerAngles("Figure/LegL/ShinL", hold({-90, 0, 0}));
    clip.eulerAngles("Figure/LegR/ShinR", hold({-90, 0, 0}));
    // The angle is given for the right arm and mirrored by negating z, so a z of 10 holds both
    // arms 10 degrees out from the body. Both callers leave y at zero.
    clip.eulerAngles("Figure/Torso/ArmL", hold({armAngle.x, armAngle.y, -armAngle.z}));
    clip.eulerAngles("Figure/Torso/ArmR", hold(armAngle));
    return clip;
}

// The arms stay raised in front while the forearms close at 0.25 s and 0.75 s, which makes two
// claps in the one-second clip.
AnimClip clap(const char* name, bool loop) {
    AnimClip clip = standing(name, 1, loop);
    clip.eulerAngles("Figure/Torso/ArmL", hold({70, 30, 0}));
    clip.eulerAngles("Figure/Torso/ArmR", hold({70, -30, 0}));
    clip.eulerAngles(
        "Figure/Torso/ArmL/ForearmL",
        {{0, Vec3{0, 0, 0}}, {0.25f, Vec3{0, 0, 40}}, {0.5f, Vec3{}}, {0.75f, Vec3{0, 0, 40}}, {1, Vec3{}}});
    clip.eulerAngles("Figure/Torso/ArmR/ForearmR", {{0, Vec3{0, 0, 0}},
                                                    {0.25f, Vec3{0, 0, -40}},
                                                    {0.5f, Vec3{}},
                                                    {0.75f, Vec3{0, 0, -40}},
                                                    {1, Vec3{}}});
    return clip;
}

// The place in the array decides the trigger: entry 2 is started by "victory2". Keep each clip's
// number equal to its index, or trigger and state names drift apart.
std::array<AnimClip, 6> victories() {
    AnimClip wave = standing("Victory0", 1, true);
    wave.eulerAngles("Figure/Torso/ArmR", swing({0, 0, 150}, {0, 0, 120}, 1));
    AnimClip cheer = jump("Victory1", 0.8f, 0.25f, true);
    AnimClip claps = clap("Victory2", true);
    AnimClip spin = standing("Victory3", 1.5f, true);
    // The turn ends at 360, the same facing as 0, so the loop restarts without a visible jump.
    spin.eulerAngles("Figure", {{0, Vec3{}}, {0.75f, Vec3{0, 180, 0}}, {1.5f, Vec3{0, 360, 0}}});
    spin.eulerAngles("Figure/Torso/ArmL", hold({0, 0, -90}));
    spin.eulerAngles("Figure/Torso/ArmR", hold({0, 0, 90}));
    AnimClip bounce = jump("Victory4", 0.5f, 0.12f, true);
    AnimClip hips = standing("Victory5", 1, true);
    hips.eulerAngles("Figure/Torso/ArmL", hold({0, 0, -40}));
    hips.eulerAngles("Figure/Torso/ArmR", hold({0, 0, 40}));
    // The upper arm points 40 degrees out and the forearm turns 100 back, leaving it 60 degrees
    // inward, with the hand toward the waist.
    hips.eulerAngles("Figure/Torso/ArmL/ForearmL", hold({0, 0, 100}));
    hips.eulerAngles("Figure/Torso/ArmR/ForearmR", hold({0, 0, -100}));
    hips.eulerAngles("Figure/Torso", swing({0, 0, -5}, {0, 0, 5}, 1));
    return {wave, cheer, claps, spin, bounce, hips};
}

} // namespace

std::shared_ptr<const AnimatorController> HostageModel::controller() {
    // A function-local static is initialised once, even when threads race for the first call. Both
    // figures share this graph, so nothing specific to one of them belongs in it.
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>("Girl");
        c->addBool("Issit");
        // Pairs a trigger with its clip. The state takes the clip's own name, so the trigger
        // "sneakwalk" leads to the state "Sneakwalk", and case matters. Clap does not loop and has
        // no transition of its own back to Idle; it raises "ResetAnim" at its end instead.
        const std::pair<const char*, AnimClip> states[] = {
            {"idle", idle()},
            {"walk", walk("Walk", 1.0f, 25, 0)},
            {"sneakwalk", walk("Sneakwalk", 1.4f, 15, -25)},
            {"jump", jump("Jump", 0.8f, 0.4f, false)},
            {"sit", seated("Sit", {10, 0, 10})},
            {"sandjump", jump("Sandjump", 0.6f, 0.2f, true)},
            {"clap", clap("Clap", false).event(1, "ResetAnim")},
            {"Drive", seated("Drive", {75, 0, 5})},
        };
        for (const auto& [trigger, clip] : states) {
            c->addTrigger(trigger);
            c->addState(clip.name(), clip);
            // a trigger is always taken, also for the state she is in, so none is left pending
            c->addAnyStateTransition(clip.name()).whenTrigger(trigger).canTransitionToSelf(true);
        }
        c->setDefaultState("Idle");
        // These names must match states added above. Jump returns to Idle once it has played
        // through.
        c->addTransition("Jump", "Idle").exitTime(1);
        // Sitting lasts only while "Issit" is true, so the bool has to be set along with the "sit"
        // trigger. Drive uses the same seated pose but has no such exit and is left by another
        // trigger.
        c->addTransition("Sit", "Idle").whenBool("Issit", false);
        const std::array<AnimClip, 6> wins = victories();
        for (std::size_t i = 0; i < wins.size(); ++i) {
            const std::string trigger = "victory" + std::to_string(i);
            c->addTrigger(trigger);
            c->addState(wins[i].name(), wins[i]);
            c->addAnyStateTransition(wins[i].name()).whenTrigger(trigger).canTransitionToSelf(true);
        }
        return c;
    }();
    return shared;
}

// The colours are in the order skin, hair, top, skirt, legs. The first figure repeats her skin
// colour for the legs, so they look bare; the second has a separate one.
void HostageModel::registerAll(Program& program) {
    Resources& r = program.resources();
    r.registerPrefab(CreateGirlCharacter::resourcePath(1), [](GameObject& g) {
        buildGirl(g, {{0.95f, 0.78f, 0.65f, 1},
                      {0.35f, 0.2f, 0.1f, 1},
                      {0.85f, 0.25f, 0.35f, 1},
                      {0.25f, 0.3f, 0.6f, 1},
                      {0.95f, 0.78f, 0.65f, 1}});
    });
    r.registerPrefab(CreateGirlCharacter::resourcePath(2), [](GameObject& g) {
        buildGirl(g, {{0.6f, 0.42f, 0.3f, 1},
                      {0.08f, 0.06f, 0.05f, 1},
                      {0.95f, 0.8f, 0.2f, 1},
                      {0.2f, 0.55f, 0.35f, 1},
                      {0.3f, 0.3f, 0.35f, 1}});
    });
}

} // namespace mk::content
