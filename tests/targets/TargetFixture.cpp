/*
 * Builds the small level that target tests run in and supplies the shortcuts they use to place,
 * hit and sweep things. SetUp has to come first, since place needs the prefabs registered there
 * and aimAlong turns the bullet created there. Helpers that run frames advance the whole world, so
 * a second place call also ages what the first one placed.
 */
#include "targets/TargetFixture.h"

#include <cmath>
#include <string>

#include "game/session/UIcontrol.h"
#include "game/targets/Bullethitscript.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/raycastfire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace mk::test {

void TargetTest::SetUp() {
    Prefs::setString("IsPlayingSound", "true");
    Prefs::setString("IsPlayingMusic", "false");
    TargetPrefabs::registerAll(*program);
    hud = LevelHud::build(world());
    UIcontrol::targetScore = 100000;
    {
        World::ConstructionScope scope(world());
        aimCamera_ = world().create("AimCamera");
        aimCamera_->addComponent<CameraControllesAssaults>()->Cubeobj = world().create("AimCube");
        auto* resolver = aimCamera_->addComponent<raycastfire>();
        GameObject* b = world().create("Bullet");
        b->setLayer(2);
        bullet_ = b->addComponent<BulletDummy>();
        resolver->_bulletdummref = bullet_;
    }
    frames(1);
}

GameObject* TargetTest::place(const char* path, Vec3 at, Transform* parent) {
    GameObject* go = TargetPrefabs::place(path, at, parent);
    frames(1);
    return go;
}

// Gives null both when the path finds nothing and when the object there has no Bullethitscript;
// bulletThrough needs a real part.
Bullethitscript* TargetTest::part(GameObject* root, const char* path) {
    Transform* t = root->transform()->find(path);
    return t ? t->gameObject()->getComponent<Bullethitscript>() : nullptr;
}

Rigidbody* TargetTest::piece(GameObject* root, int i) {
    Transform* t = root->transform()->find("Pieces/Piece" + std::to_string(i));
    return t ? t->gameObject()->getComponent<Rigidbody>() : nullptr;
}

void TargetTest::bulletThrough(Bullethitscript* p) {
    p->Applydamage(true);
    // Added rather than assigned, so points the shot has already gathered stay in; Showscore comes
    // last, when the sum is complete.
    UIcontrol::Scorefortheshot += p->Scoretoassign;
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Showscore();
}

void TargetTest::aimAlong(Vec3 forward) {
    // An up vector along the view direction leaves the roll undefined. Straight down gives |y| =
    // 1, over 0.99, so forward serves as up; a level shot has y = 0 and keeps the usual up.
    const Vec3 up = std::abs(forward.normalized().y) > 0.99f ? Vec3::forward() : Vec3::up();
    bullet_->transform()->setRotation(Quat::lookRotation(forward, up));
}

Applydamage* TargetTest::damageVolume(Damagereftype type, Vec3 at) {
    GameObject* go = world().create("Crate");
    go->transform()->setPosition(at);
    go->addComponent<Rigidbody>()->setKinematic(true);
    auto* box = go->addComponent<BoxCollider>();
    box->setSize({0.3f, 0.3f, 0.3f});
    box->setTrigger(true);
    auto* v = go->addComponent<Applydamage>();
    v->_currentDamagereftype = type;
    return v;
}

void TargetTest::sweepDown(Applydamage* volume, float top, float bottom) {
    Transform* t = volume->transform();
    const Vec3 p = t->position();
    // Heights come from i, not from a running sum, so rounding does not pile up: top 1 and bottom
    // 0.75 give 1, 0.9 and 0.8, three frames. The step is smaller than the 0.3 box, so
    // neighbouring positions overlap. A top below bottom moves nothing.
    for (int i = 0; top - 0.1f * static_cast<float>(i) >= bottom; ++i) {
        t->setPosition({p.x, top - 0.1f * static_cast<float>(i), p.z});
        frames(1);
    }
}

} // namespace mk::test
