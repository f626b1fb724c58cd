/*
 * Turns a gun model into an automatic rifle and fits a player rig to hold it. arm puts the
 * shooting controller, animator, sway, sounds and flash on the model, with numbers worked out from
 * the catalogue. equip then takes that controller and changes the main camera's components and the
 * level's controls to suit. arm reads the rig's root, player and main camera unchecked, so those
 * must be set first.
 */
#include "content/rigs/AssaultRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/guns/GunCatalog.h"
#include "content/guns/GunSounds.h"
#include "content/rigs/PlayerRig.h"
#include "content/screens/UiKit.h"
#include "game/session/UIcontrol.h"
#include "game/targets/DestroyAfter.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/RayCastFire_Assault.h"
#include "game/weapons/Touchcam.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weaponSway.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace mk::content {

namespace {

constexpr float kFlash = 0.05f;
// Added to the magazine's own home position, so a magazine at height -0.05 drops to -0.3.
constexpr Vec3 kClipDrop{0, -0.25f, 0};
// At rest to the lower right of the weapon camera's narrower view; zoomed, to the middle.
constexpr Vec3 kAssaultRest{0.18f, -0.18f, 0.85f};
constexpr Vec3 kZoomed{0, -0.1f, 0.7f};

// Recoil on each shot and the magazine dropping out and back on reload, on the holder of
// the gun's parts; the model itself stays free for the controller's own easing between
// rest and zoom. One per gun, since each magazine sits where its gun has it.
std::shared_ptr<const AnimatorController> rifleController(int i, Vec3 clipHome) {
    // One slot per gun, filled on first use. The index is not checked, so i must be below kCount,
    // and a later call for the same gun gets the first call's controller whatever clipHome it
    // passes.
    static std::array<std::shared_ptr<const AnimatorController>, GunCatalog::kCount> made;
    auto& shared = made[static_cast<std::size_t>(i)];
    if (shared) return shared;
    // The clips take their lengths from the shooter's own timings, so the motion ends in step with
    // the shot gate and the reload stages.
    constexpr float gate = GenericShooter_Assault::kShotGate, out = GenericShooter_Assault::kClipOutTime,
                    in = GenericShooter_Assault::kClipInTime;
    auto c = std::make_shared<AnimatorController>("Assault" + std::to_string(i + 1));
    c->addInteger("AnimCount");
    c->addState(
        "Idle",
        AnimClip("Idle", 0.1f).position("Aim", {{0, Vec3{}}}).position("Aim/Magazine", {{0, clipHome}}));
    // The kick is at full strength on the first key and eases to zero by the end of the gate, so a
    // round starts from a settled gun.
    c->addState("Fire",
                AnimClip("Fire", gate).position("Aim", {{0, Vec3{0, 0.005f, -0.03f}}, {gate, Vec3{}}}));
    c->addState(
        "ClipOut",
        AnimClip("ClipOut", out).position("Aim/Magazine", {{0, clipHome}, {out, clipHome + kClipDrop}}));
    // Starts where ClipOut ends, so the magazine does not jump between the two states.
    c->addState("ClipIn",
                AnimClip("ClipIn", in).position("Aim/Magazine", {{0, clipHome + kClipDrop}, {in, clipHome}}));
    c->setDefaultState("Idle");
    // The order is the meaning of AnimCount: 0 Idle, 1 Fire, 2 ClipOut, 3 ClipIn. Reordering the
    // names changes what each number plays.
    const char* const states[] = {"Idle", "Fire", "ClipOut", "ClipIn"};
    for (int s = 0; s < 4; ++s) c->addAnyStateTransition(states[s]).whenEquals("AnimCount", s);
    shared = std::move(c);
    return shared;
}

// The flash at the muzzle, on for a moment after each round.
Transform* muzzleFlash(World& w, GameObject& holder, int i) {
    GameObject* flash = w.create("Muzzle", holder.transform());
    flash->setLayer(PlayerRig::kWeaponLayer);
    // The box is 0.05 deep and centred 0.03 past the muzzle, so it begins 0.005 in front of it and
    // does not cut into the barrel.
    flash->transform()->setLocalPosition({0, 0.01f, GunCatalog::muzzleAt(i) + 0.03f});
    flash->transform()->setLocalScale({0.07f, 0.07f, 0.05f});
    auto* r = flash->addComponent<MeshRenderer>();
    r->setMesh(Mesh::box());
    r->setMaterial(Material::make("Muzzle", {1, 0.8f, 0.3f, 1}));
    // Unlit, so the flash keeps its full colour whatever the scene's light.
    r->ownMaterial().unlit = true;
    flash->addComponent<DestroyAfter>()->destroyAfter = kFlash;
    return flash->transform();
}

void addSounds(World& w, GenericShooter_Assault& g) {
    attachGunSounds(w, g);
    if (AudioSource* shot = g.fireAudioSource.get()) shot->setVolume(0.5f); // ten a second: softer
}

// Hold to shoot at the right, the zoom toggle above it, on the level's controls.
void addButtons(World& w, UIcontrol& ui) {
    GameObject* controls = ui.Allcontrols.get();
    // Without a controls object nothing is added, and the crosshair stays as it was.
    if (!controls) return;
    Image* shoot = UiKit::image(w, "Shootbutton", controls->transform(), {{1, 0}, {-130, 130}, {180, 180}},
                                UiKit::shapeSprite("FireDisc", UiKit::Shape::Disc, {0.85f, 0.15f, 0.1f, 1}),
                                {1, 1, 1, 0.8f}, true);
    // Press and release are both needed, since holding is what keeps the gun firing. The handlers
    // are named by text, so renaming them in UIcontrol means changing them here too.
    auto* events = shoot->gameObject()->addComponent<PointerEvents>();
    events->add(PointerEventType::Down, &ui, "Shootnow");
    events->add(PointerEventType::Up, &ui, "Stopshootnow");
    // The label lies over the disc, so it must not catch touches meant for the button beneath.
    UiKit::text(w, "Label", shoot->transform(), {{0.5f, 0.5f}, {}, {180, 60}}, "FIRE", 36)
        ->setRaycastTarget(false);
    UiKit::button(w, "Zoom", controls->transform(), {{1, 0}, {-130, 330}, {150, 80}}, &ui, "CheckZoomstatus");
    if (Image* cross = ui.Crosshair.get()) cross->gameObject()->setActive(true);
}

} // namespace

// For example 0.16 * 250 - 20 = 20 and 0.18 * 250 - 20 = 25. Rounding keeps a product just under a
// whole number from losing a round. A depth of 0.08 or less would give no rounds, or a negative
// count.
int AssaultRig::magazineOf(int i) {
    // 0.16 deep holds 20, each 0.02 deeper five more
    return static_cast<int>(std::lround(GunCatalog::gun(i).magazine * 250)) - 20;
}

GenericShooter_Assault* AssaultRig::arm(World& w, int i, GameObject& model, GameObject& holder,
                                        const PlayerRig& r, GameObject* shellTemplate) {
    const GunCatalog::Gun& spec = GunCatalog::gun(i);
    // Gathered before muzzleFlash adds its own renderer, so the flash does not end up in GunMesh
    // with the gun's parts.
    std::vector<MeshRenderer*> parts;
    holder.getComponentsInChildren(parts, true);
    auto* g = model.addComponent<GenericShooter_Assault>();
    g->normalposition = kAssaultRest;
    g->aimposition = kZoomed;
    g->retractPos = kAssaultRest + Vec3{0, -0.3f, 0};
    model.transform()->setLocalPosition(kAssaultRest);
    g->speed = 1;
    g->damage = static_cast<float>(spec.damage);
    g->range = 2.0f * static_cast<float>(spec.range);
    g->force = 10.0f * static_cast<float>(spec.power);
    // accuracy 45 spreads as wide as the controller's own default, 90 half as wide
    g->spreadNormal = 0.08f * std::clamp((135.0f - static_cast<float>(spec.accuracy)) / 90.0f, 0.25f, 1.5f);
    // Accuracy 90 gives 0.04 normally and 0.01 aimed. The clamp takes hold above accuracy 112.5,
    // where the spread stops shrinking at 0.02.
    g->spreadAim = g->spreadNormal / 4;
    g->inaccuracy = g->spreadNormal;
    // The gun starts with a full magazine, and ammo is ten times that: 20 rounds give 200.
    g->ammoToReload = g->currentammo = magazineOf(i);
    g->ammo = 10 * g->ammoToReload;
    for (MeshRenderer* part : parts) g->GunMesh.emplace_back(part->gameObject());
    g->clipShell = holder.transform()->find("Magazine");
    g->muzzle = muzzleFlash(w, holder, i);
    g->shell = shellTemplate;
    g->shellPos = w.create("ShellPos", holder.transform())->transform();
    g->shellPos->setLocalPosition({0.05f, 0.03f, 0.05f});
    // A gun with no Magazine child gets a zero home. The animation paths start at the model, so
    // the holder must be named Aim for the clips to find it and its magazine.
    const Vec3 clipHome = g->clipShell ? g->clipShell->localPosition() : Vec3{};
    model.addComponent<Animator>()->setController(rifleController(i, clipHome));
    model.addComponent<weaponSway>()->myCamera = r.mainCamera->transform();
    addSounds(w, *g);
    g->player = r.root->transform();
    g->weaponRoot = r.player->weaponRoot;
    g->rayfirer = r.mainCamera->transform();
    g->Cam = r.mainCamera;
    g->weaponcamera = r.player->Weaponcam;
    return g;
}

AssaultRig AssaultRig::equip(World& w, PlayerRig& r, GenericShooter_Assault& gun) {
    AssaultRig a;
    a.gun = &gun;
    GameObject* eye = r.mainCamera->gameObject();
    a.scatter = eye->addComponent<RayCastFire_Assault>();
    // With no pools, or an empty list, impactnormal is left at its default.
    if (r.pools && !r.pools->Allbulletobjects.empty())
        a.scatter->impactnormal = r.pools->Allbulletobjects.front().Objecttoinstantiate;
    // the shots leave from the centre of the view: nothing else names a sight for this gun
    if (auto* resolver = eye->getComponent<raycastfire>()) resolver->Targetobj = eye->transform();
    // The sniper aim is switched off and its cube hidden before Touchcam is added, so the two do
    // not both steer the view.
    if (auto* aim = eye->getComponent<CameraControllesAssaults>()) {
        aim->setEnabled(false);
        if (GameObject* cube = aim->Cubeobj.get()) cube->setActive(false);
    }
    a.look = eye->addComponent<Touchcam>();
    // A level without a UIcontrol still gets the camera changes, just no buttons.
    if (UIcontrol* ui = w.findComponent<UIcontrol>(true)) addButtons(w, *ui);
    return a;
}

} // namespace mk::content
