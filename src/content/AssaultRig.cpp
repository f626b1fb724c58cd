#include "content/AssaultRig.h"

#include <memory>

#include "content/GunSounds.h"
#include "content/PlayerRig.h"
#include "content/SoundBank.h"
#include "content/UiKit.h"
#include "game/session/UIcontrol.h"
#include "game/targets/DestroyAfter.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/RayCastFire_Assault.h"
#include "game/weapons/Touchcam.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weaponSway.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace mk::content {

bool AssaultRig::requested = false;

MK_STATIC_RESET {
    AssaultRig::requested = false;
}

namespace {

constexpr float kFlash = 0.05f;

// Recoil on each shot and the magazine dropping out and back on reload; the model itself
// stays free for the controller's own easing between rest and zoom.
std::shared_ptr<const AnimatorController> rifleController() {
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>("Assault");
        c->addInteger("AnimCount");
        const Vec3 clipHome{0, -0.09f, 0.08f};
        c->addState("Idle", AnimClip("Idle", 0.1f)
                                .position("Body", {{0, Vec3{}}})
                                .position("Body/Magazine", {{0, clipHome}}));
        c->addState("Fire", AnimClip("Fire", GenericShooter_Assault::kShotGate)
                                .position("Body", {{0, Vec3{0, 0.005f, -0.03f}},
                                                   {GenericShooter_Assault::kShotGate, Vec3{}}}));
        c->addState("ClipOut", AnimClip("ClipOut", GenericShooter_Assault::kClipOutTime)
                                   .position("Body/Magazine", {{0, clipHome},
                                                               {GenericShooter_Assault::kClipOutTime,
                                                                clipHome + Vec3{0, -0.25f, 0}}}));
        c->addState("ClipIn",
                    AnimClip("ClipIn", GenericShooter_Assault::kClipInTime)
                        .position("Body/Magazine", {{0, clipHome + Vec3{0, -0.25f, 0}},
                                                    {GenericShooter_Assault::kClipInTime, clipHome}}));
        c->setDefaultState("Idle");
        const char* const states[] = {"Idle", "Fire", "ClipOut", "ClipIn"};
        for (int i = 0; i < 4; ++i) c->addAnyStateTransition(states[i]).whenEquals("AnimCount", i);
        return c;
    }();
    return shared;
}

GameObject* part(World& w, GameObject& parent, const char* name, Vec3 at, Vec3 size, Color color) {
    GameObject* go = w.create(name, parent.transform());
    go->setLayer(PlayerRig::kWeaponLayer);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalScale(size);
    auto* r = go->addComponent<MeshRenderer>();
    r->setMesh(Mesh::box());
    r->setMaterial(Material::make(name, color));
    return go;
}

// A short black rifle of boxes: everything under "Body", which the recoil moves.
void buildModel(World& w, GameObject& model, GenericShooter_Assault& g) {
    GameObject* body = w.create("Body", model.transform());
    body->setLayer(PlayerRig::kWeaponLayer);
    const Color black{0.08f, 0.08f, 0.09f, 1}, grey{0.22f, 0.22f, 0.24f, 1}, tan{0.45f, 0.38f, 0.26f, 1};
    struct Piece {
        const char* name;
        Vec3 at, size;
        Color color;
    };
    const Piece pieces[] = {{"Receiver", {0, 0, 0.05f}, {0.06f, 0.08f, 0.32f}, black},
                            {"Handguard", {0, 0, 0.3f}, {0.055f, 0.06f, 0.2f}, tan},
                            {"Barrel", {0, 0.01f, 0.5f}, {0.02f, 0.02f, 0.22f}, grey},
                            {"Stock", {0, -0.02f, -0.2f}, {0.05f, 0.08f, 0.2f}, tan},
                            {"Grip", {0, -0.08f, -0.03f}, {0.04f, 0.1f, 0.05f}, black},
                            {"Sight", {0, 0.06f, 0.05f}, {0.025f, 0.03f, 0.12f}, grey}};
    for (const Piece& p : pieces) g.GunMesh.emplace_back(part(w, *body, p.name, p.at, p.size, p.color));
    GameObject* mag = part(w, *body, "Magazine", {0, -0.09f, 0.08f}, {0.045f, 0.12f, 0.06f}, grey);
    g.GunMesh.emplace_back(mag);
    g.clipShell = mag->transform();
    GameObject* flash =
        part(w, *body, "Muzzle", {0, 0.01f, 0.64f}, {0.07f, 0.07f, 0.05f}, {1, 0.8f, 0.3f, 1});
    flash->getComponent<MeshRenderer>()->ownMaterial().unlit = true;
    flash->addComponent<DestroyAfter>()->destroyAfter = kFlash;
    g.muzzle = flash->transform();
    g.shellPos = w.create("ShellPos", body->transform())->transform();
    g.shellPos->setLocalPosition({0.05f, 0.03f, 0.05f});
}

void addSounds(World& w, GenericShooter_Assault& g) {
    attachGunSounds(w, g);
    if (AudioSource* shot = g.fireAudioSource.get()) shot->setVolume(0.5f); // ten a second: softer
}

// Hold to shoot at the right, the zoom toggle above it, on the level's controls.
void addButtons(World& w, UIcontrol& ui) {
    GameObject* controls = ui.Allcontrols.get();
    // Without a controls object no button is made, and the crosshair is left as it was too.
    if (!controls) return;
    const Sprite white = UiKit::namedSprite("White");
    Image* shoot = UiKit::image(w, "Shootbutton", controls->transform(), {{1, 0}, {-130, 130}, {180, 180}},
                                white, {0.8f, 0.15f, 0.1f, 0.6f}, true);
    auto* events = shoot->gameObject()->addComponent<PointerEvents>();
    events->add(PointerEventType::Down, &ui, "Shootnow");
    events->add(PointerEventType::Up, &ui, "Stopshootnow");
    // The label ignores touches, so a press on the word still reaches the image that carries the
    // events.
    UiKit::text(w, "Label", shoot->transform(), {{0.5f, 0.5f}, {}, {180, 60}}, "FIRE", 36)
        ->setRaycastTarget(false);
    UiKit::button(w, "Zoom", controls->transform(), {{1, 0}, {-130, 330}, {150, 80}}, white, &ui,
                  "CheckZoomstatus");
    if (Image* cross = ui.Crosshair.get()) cross->gameObject()->setActive(true);
}

} // namespace

AssaultRig AssaultRig::equip(World& w, PlayerRig& r) {
    AssaultRig a;
    playercontroller& p = *r.player;
    GameObject* eye = r.mainCamera->gameObject();
    Transform* weaponRoot = p.weaponRoot.get();

    a.entry = w.create("Gun2Assault", weaponRoot);
    GameObject* model = w.create("Model", a.entry->transform());
    model->setLayer(PlayerRig::kWeaponLayer);
    a.gun = model->addComponent<GenericShooter_Assault>();
    GenericShooter_Assault& g = *a.gun;
    g.normalposition = {0.22f, -0.2f, 1.0f};
    g.aimposition = {0, -0.1f, 0.9f};
    g.retractPos = {0.22f, -0.5f, 0.9f};
    g.speed = 1;
    model->transform()->setLocalPosition(g.normalposition);
    buildModel(w, *model, g);
    model->addComponent<Animator>()->setController(rifleController());
    auto* sway = model->addComponent<weaponSway>();
    sway->myCamera = eye->transform();
    addSounds(w, g);
    g.player = r.root->transform();
    g.weaponRoot = weaponRoot;
    g.rayfirer = eye->transform();
    g.Cam = r.mainCamera;
    g.weaponcamera = p.Weaponcam;
    // the spent case every gun of the rig throws
    if (!r.guns.empty() && r.guns.front()) g.shell = r.guns.front()->shell;

    a.scatter = eye->addComponent<RayCastFire_Assault>();
    if (r.pools && !r.pools->Allbulletobjects.empty())
        a.scatter->impactnormal = r.pools->Allbulletobjects.front().Objecttoinstantiate;
    // the shots leave from the centre of the view: nothing else names a sight for this gun
    if (auto* resolver = eye->getComponent<raycastfire>()) resolver->Targetobj = eye->transform();
    if (auto* aim = eye->getComponent<CameraControllesAssaults>()) {
        aim->setEnabled(false);
        if (GameObject* cube = aim->Cubeobj.get()) cube->setActive(false);
    }
    a.look = eye->addComponent<Touchcam>();

    // the rifle stands in for whichever gun is held, so the gun index and the pages that
    // read it keep their meaning; the rifles it replaces stay off, scopes and all
    for (auto& held : p.Allguns) {
        if (GameObject* old = held.get()) old->setActive(false);
        held = a.entry;
    }
    if (UIcontrol* ui = w.findComponent<UIcontrol>(true)) addButtons(w, *ui);
    return a;
}

} // namespace mk::content
