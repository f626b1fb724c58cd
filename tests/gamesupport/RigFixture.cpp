/*
 * Puts together a playable shooting rig in an otherwise empty world and gives tests the means to
 * drive it. Rig::build creates the session controller, level and pools first, then the cameras,
 * bullet and gun, and finally the player component that refers to them. RigTest::buildRig wraps
 * that and plays the intro through, after which shootByTouch sends touches and countActive
 * inspects the result. Some state lives in statics, such as the gun index and the intro flag, and
 * so is not tied to one rig. The scene helpers add targets and interface pieces around the rig.
 */
#include "gamesupport/RigFixture.h"

#include <memory>

#include "game/session/LevelTarget.h"
#include "game/session/UIcontrol.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/playercontroller.h"
#include "game/weapons/raycastfire.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace mk::test {

namespace {

Camera* camera(World& w, const char* name, Transform* parent) {
    return w.create(name, parent)->addComponent<Camera>();
}

// A bare object without components; tests recognise its copies by name.
GameObject* holeTemplate(World& w, const char* name) {
    return w.createTemplate(name);
}

// One burst of a single particle and no steady emission. The 0.05 s duration and the 0.05 s
// lifetime together give the roughly 0.1 s that an effect lasts.
GameObject* effectTemplate(World& w, const char* name) {
    GameObject* t = w.createTemplate(name);
    auto* fx = t->addComponent<ParticleEffect>();
    fx->setDuration(0.05f);
    fx->setStartLifetime(0.05f);
    fx->setEmissionRate(0);
    fx->setBurstCount(1);
    return t;
}

// The position in this list becomes the pool's index, so "Hole" is 0 and "SmokeHole" is 5. Add new
// templates at the end, or the later indices shift. The cap applies to each pool separately, not
// to all six together.
void addPools(World& w, Poolmanager& pools, int cap) {
    GameObject* templates[] = {holeTemplate(w, "Hole"),      effectTemplate(w, "WoodFx"),
                               effectTemplate(w, "DirtFx"),  effectTemplate(w, "MetalFx"),
                               effectTemplate(w, "StoneFx"), holeTemplate(w, "SmokeHole")};
    for (GameObject* t : templates) {
        TypeofBullets entry;
        entry.Objecttoinstantiate = t;
        entry.Maximumvalue = cap;
        pools.Allbulletobjects.push_back(entry);
    }
}

// The clip player goes on the gun controller's own object. Automatic play is off, so no clip runs
// until one is asked for.
void addClips(genericShooter& gun, float length) {
    auto* player = gun.gameObject()->addComponent<ClipPlayer>();
    player->setPlayAutomatically(false);
    for (const char* name : {"Ready", "Fire", "Reload", "Gun1_Idle"}) player->addClip(AnimClip(name, length));
}

// Reuses the controller already registered in UIcontrol::Obj. A test that wants its HUD's
// controller in the rig must therefore build the HUD first.
UIcontrol* sessionController(World& w) {
    if (UIcontrol* existing = UIcontrol::Obj.get()) return existing;
    return w.create("UIcontrol")->addComponent<UIcontrol>();
}

} // namespace

Rig Rig::build(World& w, const RigOptions& options) {
    Rig r;
    // The index is static and keeps its value between tests in one process. Without this reset, a
    // test that switched guns would leave the next rig, which has one gun, with an index past the
    // end of its list.
    playercontroller::Gunindexvalue = 0;
    World::ConstructionScope scope(w);

    r.session = sessionController(w);
    // Only empty fields are filled, so a HUD's own objects stay in place. The rig's missed and
    // cancelButton then point to whichever objects the controller ended up with.
    if (!r.session->Shotmissedobj) {
        GameObject* missed = w.create("Shotmissed");
        missed->setActive(false);
        r.session->Shotmissedobj = missed;
    }
    if (!r.session->Cancelshootingbutton) r.session->Cancelshootingbutton = w.create("Cancelshooting");
    r.missed = r.session->Shotmissedobj.get();
    r.cancelButton = r.session->Cancelshootingbutton.get();

    // Zero is a real budget and builds a level without bullets. Only a negative value skips the
    // level, and then r.level stays null.
    if (options.bullets >= 0) {
        r.level = w.create("Level")->addComponent<LevelTarget>();
        r.level->NumberOfBullets = options.bullets;
        r.level->TargetScore = 100;
    }

    r.pools = w.create("Poolmanager")->addComponent<Poolmanager>();
    addPools(w, *r.pools, options.poolCap);

    r.root = w.create("MainPlayer");
    Transform* root = r.root->transform();
    r.mainCamera = camera(w, "MainCamera", root);
    GameObject* mainObject = r.mainCamera->gameObject();
    mainObject->setTag("MainCamera");
    mainObject->transform()->setLocalPosition({0, 1, 0});
    r.resolver = mainObject->addComponent<raycastfire>();
    r.aim = mainObject->addComponent<CameraControllesAssaults>();
    // As children of the main camera object, the weapon and scope cameras follow it whenever the
    // aim turns.
    r.weaponCamera = camera(w, "WeaponCamera", mainObject->transform());
    r.scopeCamera = camera(w, "ScopeCamera", mainObject->transform());

    // The hit camera hangs on a separate carrier under the root, not under the main camera, so
    // turning the aim does not turn it. It starts switched off.
    r.hitCarrier = w.create("Hitobjectpos", root);
    r.hitCamera = camera(w, "HitCamera", r.hitCarrier->transform());
    r.hitCamera->gameObject()->setActive(false);

    r.aimCube = w.create("Cube", mainObject->transform());
    // This is a world position. The camera is at (0, 1, 0), so the cube lies 10 units straight
    // ahead of it.
    r.aimCube->transform()->setPosition({0, 1, 10});
    r.aimCube->addComponent<MeshRenderer>();
    r.aim->Cubeobj = r.aimCube;
    r.aim->Offsetvalue = {0, 1, 0};

    GameObject* bulletObject = w.create("BulletDummy", root);
    bulletObject->setLayer(layers::kIgnoreRaycast);
    // Relative to the rig's root, this is 2 units behind the main camera at the same height.
    bulletObject->transform()->setLocalPosition({0, 1, -2});
    // A trigger reports contacts without pushing other bodies, and with gravity off below, the
    // bullet does not fall while it waits.
    bulletObject->addComponent<BoxCollider>()->setTrigger(true);
    r.bullet = bulletObject->addComponent<BulletDummy>();
    auto* bulletBody = bulletObject->addComponent<Rigidbody>();
    bulletBody->setUseGravity(false);
    r.bullet->Bulletrigidbody = bulletBody;
    r.bullet->Parentobj = mainObject->transform();
    r.resolver->_bulletdummref = r.bullet;

    r.weaponRoot = w.create("WeaponRoot", root);
    // The gun has two levels: "Gun0" is the entry that the player's list holds, and its child
    // "Model" carries the gun controller. Code that starts from the entry has to go down to the
    // child.
    r.gunEntry = w.create("Gun0", r.weaponRoot->transform());
    GameObject* model = w.create("Model", r.gunEntry->transform());
    r.gun = model->addComponent<genericShooter>();
    r.scopeOverlay = w.create("Blackpatch");
    genericShooter& g = *r.gun;
    g.player = root;
    g.weaponRoot = r.weaponRoot->transform();
    g.rayfirer = mainObject->transform();
    g.weaponcamera = r.weaponCamera;
    g.Scopecamera = r.scopeCamera->gameObject();
    g.Parentobj = r.gunEntry;
    g.ParentAimposition = {0, 0.1f, 0.2f};
    g.Blackpatch = r.scopeOverlay;
    g.Currentguntype = options.gunType;
    g.Currentgunhitstats = options.hitCamera;
    g.speed = 1;
    if (options.clipLength > 0) addClips(g, options.clipLength);

    r.player = r.root->addComponent<playercontroller>();
    playercontroller& p = *r.player;
    p.mycamera = mainObject->transform();
    p.weaponRoot = r.weaponRoot->transform();
    // The gun list and the damage list run in parallel, so gun 0 does 40 damage. Another gun needs
    // an entry in both.
    p.Allguns.push_back(r.gunEntry);
    p.WeaponDamagevalues.push_back(40);
    p.Maincam = r.mainCamera;
    p.Weaponcam = r.weaponCamera;
    p.Hitcamera = r.hitCamera;
    p.Hitobjectpos = r.hitCarrier;
    return r;
}

namespace scene {

// The size goes to the collider and not to the transform's scale. There is no rigid body, so
// physics does not move the box.
GameObject* box(World& w, const std::string& name, Vec3 position, Vec3 size, const std::string& tag,
                int layer) {
    GameObject* go = w.create(name);
    go->transform()->setPosition(position);
    go->setTag(tag);
    go->setLayer(layer);
    go->addComponent<BoxCollider>()->setSize(size);
    return go;
}

// With anchors and pivot all at (0, 0), the anchored position is the button's lower left corner
// and the size delta is its full size. A rect of x 100, y 50, width 200, height 80 thus covers 100
// to 300 across and 50 to 130 up.
GameObject* interfaceButton(World& w, Rect pixels) {
    GameObject* canvas = w.create("Canvas", std::make_unique<RectTransform>());
    canvas->addComponent<Canvas>();
    GameObject* button = w.create("Button", std::make_unique<RectTransform>(), canvas->transform());
    auto* rt = static_cast<RectTransform*>(button->transform());
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({pixels.x, pixels.y});
    rt->setSizeDelta({pixels.width, pixels.height});
    button->addComponent<Graphic>();
    return button;
}

} // namespace scene

void RigTest::buildRig(const RigOptions& options) {
    rig = Rig::build(program.world(), options);
    // the intro lasts 5 s; the gun's first reload ends a frame later
    seconds(5.0f);
    frames(3);
    // ADD_FAILURE marks the test as failed but does not stop it, so the test body still runs after
    // this.
    if (!playercontroller::IsIntrofinished) ADD_FAILURE() << "the rig's intro did not end after 5 s";
}

Vec2 RigTest::screenCentre() const {
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}

// The frame after the touch begins lets the program see the press before the hold starts, and the
// last frame lets it handle the release. The finger stays at one point, so the shot involves no
// drag.
void RigTest::shootByTouch(Vec2 at, float hold) {
    InputDriver::touchBegin(0, at);
    frames(1);
    seconds(hold);
    InputDriver::touchEnd(0, at);
    frames(1);
}

// Walks each root's tree with an explicit stack. It counts by the state in the hierarchy, so an
// object that is on under a switched-off parent does not count. Names must match exactly.
int RigTest::countActive(const std::string& name) {
    int n = 0;
    for (GameObject* go : program.world().roots()) {
        std::vector<Transform*> stack{go->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy()) ++n;
            for (Transform* c : t->children()) stack.push_back(c);
        }
    }
    return n;
}

} // namespace mk::test
