#include "content/rigs/PlayerRig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/guns/GunCatalog.h"
#include "content/guns/GunSounds.h"
#include "content/look/SoundBank.h"
#include "content/rigs/AssaultRig.h"
#include "content/rigs/BulletStreak.h"
#include "content/rigs/LensZoom.h"
#include "content/rigs/ScopeView.h"
#include "content/screens/BloodOverlay.h"
#include "content/screens/UiKit.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/GenericShooter_Assault.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/shell.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextureRegistry.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"

namespace mk::content {

namespace {

constexpr int kPoolCap = 10;

Camera* camera(World& w, const char* name, Transform* parent, float depth) {
    auto* cam = w.create(name, parent)->addComponent<Camera>();
    cam->setDepth(depth);
    return cam;
}

MeshRenderer* drawn(GameObject& go, const std::shared_ptr<const Mesh>& mesh, Color color) {
    auto* r = go.addComponent<MeshRenderer>();
    r->setMesh(mesh);
    r->setMaterial(Material::make(go.name(), color));
    return r;
}

// The mark's size and facing live on a child: the pool puts each mark down at unit scale, its
// up along the surface normal, and a mark drawn on the root itself came out a black unit
// square standing off the board (what hung among a broken board's pieces).
GameObject* holeTemplate(World& w, const char* name, Color color) {
    GameObject* t = w.createSceneTemplate(name);
    GameObject* mark = w.create("Mark", t->transform());
    mark->transform()->setLocalPosition({0, 0.002f, 0});
    mark->transform()->setLocalRotation(Quat::euler(90, 0, 0)); // the quad's face toward +y
    mark->transform()->setLocalScale({0.06f, 0.06f, 0.06f});
    drawn(*mark, Mesh::quad(), color);
    return t;
}

GameObject* effectTemplate(World& w, const char* name, Color color) {
    GameObject* t = w.createSceneTemplate(name);
    auto* fx = t->addComponent<ParticleEffect>();
    fx->setDuration(0.05f);
    fx->setStartLifetime(0.4f);
    fx->setEmissionRate(0);
    fx->setBurstCount(10);
    fx->setSpreadAngle(40);
    fx->setStartColor(color);
    return t;
}

// Pool order is what the shot resolver asks for: holes, wood, dirt, metal, stone, smoke hole.
void addPools(World& w, Poolmanager& pools) {
    GameObject* templates[] = {holeTemplate(w, "Hole", {0.05f, 0.05f, 0.05f, 1}),
                               effectTemplate(w, "WoodFx", {0.6f, 0.45f, 0.25f, 1}),
                               effectTemplate(w, "DirtFx", {0.45f, 0.35f, 0.25f, 1}),
                               effectTemplate(w, "MetalFx", {1, 0.9f, 0.6f, 1}),
                               effectTemplate(w, "StoneFx", {0.6f, 0.6f, 0.6f, 1}),
                               holeTemplate(w, "SmokeHole", {0.2f, 0.2f, 0.2f, 1})};
    for (GameObject* t : templates) {
        TypeofBullets entry;
        entry.Objecttoinstantiate = t;
        entry.Maximumvalue = kPoolCap;
        pools.Allbulletobjects.push_back(entry);
    }
}

// The visible parts of gun i, under the aim holder that is raised; drawn by the weapon camera alone.
GameObject* gunModel(World& w, int i, Transform* parent) {
    GameObject* model = w.create("Aim", parent);
    model->setLayer(PlayerRig::kWeaponLayer);
    for (const GunCatalog::Part& p : GunCatalog::parts(i)) {
        GameObject* go = w.create(p.name, model->transform());
        go->setLayer(PlayerRig::kWeaponLayer);
        go->transform()->setLocalPosition(p.centre);
        go->transform()->setLocalScale(p.size);
        drawn(*go, Mesh::box(), p.color);
    }
    return model;
}

void addClips(GameObject& model) {
    auto* clips = model.addComponent<ClipPlayer>();
    clips->setPlayAutomatically(false);
    for (const char* name : {"Ready", "Fire", "Reload", "Gun1_Idle"})
        clips->addClip(AnimClip(name, PlayerRig::kClipLength));
}

void addSounds(World& w, genericShooter& g) {
    attachGunSounds(w, g);
}

// The spent case the rifle throws out after each shot; it clinks as it lands.
GameObject* shellTemplate(World& w) {
    GameObject* t = w.createSceneTemplate("Shell");
    t->setLayer(layers::kIgnoreRaycast);
    t->transform()->setLocalScale({0.015f, 0.03f, 0.015f});
    drawn(*t, Mesh::cylinder(), {0.85f, 0.7f, 0.25f, 1});
    t->addComponent<BoxCollider>();
    t->addComponent<Rigidbody>()->setMass(0.01f);
    auto* source = t->addComponent<AudioSource>();
    source->setPlayOnCreate(false);
    auto* casing = t->addComponent<shell>();
    casing->myAudioSource = source;
    casing->shellsounds = {SoundBank::get("Shell")};
    return t;
}

BulletDummy* makeBullet(World& w, Transform* root, Transform* shooter) {
    GameObject* go = w.create("BulletDummy", root);
    go->setLayer(layers::kIgnoreRaycast);
    go->transform()->setLocalPosition({0, 1, -2});
    go->addComponent<BoxCollider>()->setTrigger(true);
    // brass, lying along the flight, lit from within a little so it reads against a dark board
    GameObject* shape = w.create("Shape", go->transform());
    shape->setLayer(layers::kIgnoreRaycast);
    shape->transform()->setLocalRotation(Quat::euler(90, 0, 0));
    shape->transform()->setLocalScale({0.04f, 0.08f, 0.04f});
    drawn(*shape, Mesh::capsule(), {0.95f, 0.75f, 0.3f, 1})->material()->emission = {0.45f, 0.3f, 0.08f, 1};
    auto* b = go->addComponent<BulletDummy>();
    // the streak behind it: what a watcher follows in, since the bullet itself is a few pixels
    GameObject* streak = w.create("BulletStreak", root);
    streak->setLayer(layers::kIgnoreRaycast);
    auto* trail = streak->addComponent<TrailRenderer>();
    trail->setTime(0.5f);
    trail->setStartWidth(0.035f);
    trail->setEndWidth(0.005f);
    trail->setStartColor({1, 0.92f, 0.7f, 0.9f});
    trail->setEndColor({1, 0.8f, 0.5f, 0});
    trail->setMinVertexDistance(0.1f);
    trail->setEmitting(false);
    streak->addComponent<BulletStreak>()->bullet = go;
    auto* body = go->addComponent<Rigidbody>();
    body->setUseGravity(false);
    b->Bulletrigidbody = body;
    b->Parentobj = shooter;
    return b;
}

} // namespace

namespace {
// The intro: one of three opening moves (the rig picks a trigger), each from a wide look at
// the range down to the field of view the level is played in. Played at a tenth of its speed.
std::shared_ptr<const AnimatorController> introController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Intro");
        c->addState("Idle");
        const Vec3 from[] = {{0, -25, 0}, {0, 25, 0}, {-12, 0, 0}};
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            c->addTrigger("Introtrigger" + n);
            AnimClip clip("Intro" + n, PlayerRig::kIntroClipLength);
            clip.number("", "Setfieldofview",
                        {{0, 100}, {PlayerRig::kIntroClipLength, PlayerRig::kPlayFieldOfView}});
            clip.eulerAngles("", {{0, from[i]}, {PlayerRig::kIntroClipLength * 0.8f, Vec3{}}});
            c->addState("Intro" + n, clip);
            c->addAnyStateTransition("Intro" + n).whenTrigger("Introtrigger" + n);
        }
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// The scope's view: black all round a round window with a fine cross and range marks, drawn
// under the HUD. Coverage is worked out per texel, so the lens edge and the lines stay smooth
// when the image is scaled up to a tall window.
std::uint8_t lensCoverage(float x, float y, float texel) {
    const auto band = [texel](float distance, float halfWidth) { // 1 inside, 0 out, soft over a texel
        return std::clamp(0.5f - (distance - halfWidth) / texel, 0.0f, 1.0f);
    };
    const float r = std::sqrt(x * x + y * y);
    const float outside = std::clamp(0.5f + (r - 0.47f) / texel, 0.0f, 1.0f);
    float line = std::max(band(std::abs(x), 0.6f * texel), band(std::abs(y), 0.6f * texel));
    // thicker posts from the edge inwards, and a mark every tenth of the radius on each arm
    if (r > 0.3f)
        line = std::max(line, std::max(band(std::abs(x), 2.2f * texel), band(std::abs(y), 2.2f * texel)));
    for (int m = 1; m <= 2; ++m) {
        const float at = 0.06f * static_cast<float>(m);
        const float markX = band(std::abs(std::abs(x) - at), 0.7f * texel) * band(std::abs(y), 5 * texel);
        const float markY = band(std::abs(std::abs(y) - at), 0.7f * texel) * band(std::abs(x), 5 * texel);
        line = std::max(line, std::max(markX, markY));
    }
    return static_cast<std::uint8_t>(std::lround(std::max(outside, line) * 255.0f));
}

GameObject* scopeOverlay(World& w) {
    TextureRegistry& tex = TextureRegistry::current();
    Texture lens = tex.findTexture("ScopeLens");
    // painted once: a rig built after the first finds it in the registry
    if (lens.isNull()) {
        constexpr int kSize = 512;
        constexpr float kTexel = 1.0f / kSize;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize) * kSize * 4, 0);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                px[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4 + 3] =
                    lensCoverage((static_cast<float>(x) + 0.5f) * kTexel - 0.5f,
                                 (static_cast<float>(y) + 0.5f) * kTexel - 0.5f, kTexel);
        lens = tex.add("ScopeLens", kSize, kSize, std::move(px));
    }
    const Sprite view = tex.addSprite("ScopeLens", lens);
    const Sprite black = UiKit::namedSprite("White");
    GameObject* overlay = UiKit::canvas(w, "Blackpatch");
    overlay->getComponent<Canvas>()->setSortingOrder(-1);
    Transform* t = overlay->transform();
    // The lens is as tall as the reference screen; four bars black out the rest of any window,
    // each reaching a unit under the lens so no seam shows between them.
    constexpr float kReach = 359;
    UiKit::image(w, "Lens", t, {{0.5f, 0.5f}, {}, {720, 720}}, view, Color::black());
    UiKit::image(w, "Left", t, {{0, 0}, {-kReach / 2, 0}, {-kReach, 0}, Vec2{0.5f, 1}}, black,
                 Color::black());
    UiKit::image(w, "Right", t, {{0.5f, 0}, {kReach / 2, 0}, {-kReach, 0}, Vec2{1, 1}}, black,
                 Color::black());
    UiKit::image(w, "Top", t, {{0, 0.5f}, {0, kReach / 2}, {0, -kReach}, Vec2{1, 1}}, black, Color::black());
    UiKit::image(w, "Bottom", t, {{0, 0}, {0, -kReach / 2}, {0, -kReach}, Vec2{1, 0.5f}}, black,
                 Color::black());
    return overlay;
}
} // namespace

namespace {

// Where each gun rests in front of the weapon camera, and where a scoped rifle's aim holder
// goes when raised: it sinks out of the view as the scope comes up.
constexpr Vec3 kRifleRest{0.22f, -0.22f, 0.55f};
constexpr Vec3 kSniperRaised{0, -0.3f, -0.2f};

struct RigCameras {
    Camera* weapon;
    LayerMask world; // what the main, scope and hit cameras draw
};

// The controller of a scoped rifle, with the hit camera's relays and its own scope camera.
genericShooter* sniperController(World& w, int i, GameObject& entry, GameObject& model, GameObject& holder,
                                 const PlayerRig& r, const RigCameras& cams, GameObject* overlay,
                                 GameObject* shellTemplate) {
    const GunCatalog::Gun& spec = GunCatalog::gun(i);
    auto* g = model.addComponent<genericShooter>();
    g->normalposition = kRifleRest;
    g->player = r.root->transform();
    g->weaponRoot = r.player->weaponRoot;
    g->rayfirer = r.mainCamera->transform();
    g->weaponcamera = cams.weapon;
    g->Parentobj = &holder;
    g->ParentAimposition = kSniperRaised;
    g->Blackpatch = overlay;
    g->damage = static_cast<float>(spec.damage);
    g->Currentguntype = genericShooter::Guntype::Snipertype;
    g->Currentgunhitstats = spec.hitCamera ? genericShooter::Showhitanim::Showhitcamera
                                           : genericShooter::Showhitanim::Dontshowhitcamera;
    g->Crosshairimg = UiKit::namedSprite("White");
    // The weapon camera draws the held gun and nothing else.
    g->SniperMaincameralayer = cams.world;
    g->Nothinglayer = LayerMask::only(PlayerRig::kWeaponLayer);
    // Each rifle has its own scope camera, so it is on only while that rifle is held.
    Camera* scope = camera(w, "ScopeCamera", entry.transform(), 2);
    scope->setCullingMask(cams.world);
    // it draws only while the scope overlay shows (ScopeView), so the lens is a real zoom
    scope->setEnabled(false);
    g->Scopecamera = scope->gameObject();
    g->muzzle = w.create("Muzzle", holder.transform())->transform();
    g->muzzle->setLocalPosition({0, 0.01f, GunCatalog::muzzleAt(i)});
    g->muzzle->gameObject()->setActive(false);
    g->clipShell = holder.transform()->find("Magazine");
    g->shell = shellTemplate;
    g->shellPos = w.create("ShellPos", holder.transform())->transform();
    g->shellPos->setLocalPosition({0.06f, 0.03f, 0.05f});
    addClips(model);
    addSounds(w, *g);
    return g;
}

// Gun i's entry under the weapon root: its model from the catalogue and the controller of its kind.
GameObject* buildGun(World& w, int i, PlayerRig& r, const RigCameras& cams, GameObject* overlay,
                     GameObject* shellTemplate) {
    GameObject* entry = w.create("Gun" + std::to_string(i + 1), r.player->weaponRoot.get());
    GameObject* model = w.create("Model", entry->transform());
    model->setLayer(PlayerRig::kWeaponLayer);
    model->transform()->setLocalPosition(kRifleRest);
    GameObject* holder = gunModel(w, i, model->transform());
    const bool assault = GunCatalog::gun(i).kind == GunCatalog::Kind::Assault;
    r.guns.push_back(
        assault ? nullptr : sniperController(w, i, *entry, *model, *holder, r, cams, overlay, shellTemplate));
    r.rifles.push_back(assault ? AssaultRig::arm(w, i, *model, *holder, r, shellTemplate) : nullptr);
    return entry;
}

} // namespace

PlayerRig PlayerRig::build(World& w) {
    PlayerRig r;

    r.pools = w.create("Poolmanager")->addComponent<Poolmanager>();
    addPools(w, *r.pools);

    r.root = w.create("MainPlayer");
    Transform* root = r.root->transform();
    const LayerMask world = LayerMask::everything().without(kWeaponLayer).without(layers::kUI);
    r.mainCamera = camera(w, "MainCamera", root, 0);
    r.mainCamera->setCullingMask(world);
    r.mainCamera->setFarClip(300);
    GameObject* eye = r.mainCamera->gameObject();
    eye->setTag("MainCamera");
    eye->transform()->setLocalPosition({0, 1, 0});
    eye->addComponent<AudioListener>();
    eye->addComponent<LensZoom>();
    eye->addComponent<Animator>()->setController(introController());
    auto* resolver = eye->addComponent<raycastfire>();
    auto* aim = eye->addComponent<CameraControllesAssaults>();
    // Drawn after the scope's view, so the held gun is seen over whatever the rig looks at.
    Camera* weaponCamera = camera(w, "WeaponCamera", eye->transform(), 2.5f);
    weaponCamera->setCullingMask(LayerMask::only(kWeaponLayer));
    weaponCamera->setClearFlags(Camera::ClearFlags::DepthOnly);
    weaponCamera->setNearClip(0.02f);

    GameObject* carrier = w.create("Hitobjectpos", root);
    Camera* hitCamera = camera(w, "HitCamera", carrier->transform(), 3);
    hitCamera->setCullingMask(world);
    hitCamera->gameObject()->setActive(false);

    GameObject* cube = w.create("Cube", eye->transform());
    cube->transform()->setPosition({0, 1, 10});
    cube->transform()->setLocalScale({0.2f, 0.2f, 0.2f});
    drawn(*cube, Mesh::box(), Color::white());
    aim->Cubeobj = cube;
    aim->Offsetvalue = {0, 1, 0};

    r.bullet = makeBullet(w, root, eye->transform());
    resolver->_bulletdummref = r.bullet;

    // At the eye, so each scope camera under it sees what the main camera sees.
    GameObject* weaponRoot = w.create("WeaponRoot", root);
    weaponRoot->transform()->setLocalPosition({0, 1, 0});
    GameObject* overlay = scopeOverlay(w);
    overlay->addComponent<ScopeView>();
    overlay->setActive(false);
    GameObject* shells = shellTemplate(w);

    r.player = r.root->addComponent<playercontroller>();
    playercontroller& p = *r.player;
    p.mycamera = eye->transform();
    p.weaponRoot = weaponRoot->transform();
    p.Maincam = r.mainCamera;
    p.Weaponcam = weaponCamera;
    p.Hitcamera = hitCamera;
    p.Hitobjectpos = carrier;
    const RigCameras cams{weaponCamera, world};
    for (int i = 0; i < GunCatalog::kCount; ++i) {
        p.Allguns.emplace_back(buildGun(w, i, r, cams, overlay, shells));
        p.WeaponDamagevalues.push_back(GunCatalog::gun(i).damage);
    }
    BloodOverlay::addTo(*r.mainCamera);
    // the gun the player will hold decides how the rig aims and fires
    const int held = playercontroller::heldGunIndex();
    if (held >= 0 && held < GunCatalog::kCount)
        if (GenericShooter_Assault* rifle = r.rifles[static_cast<std::size_t>(held)])
            AssaultRig::equip(w, r, *rifle);
    return r;
}

} // namespace mk::content
