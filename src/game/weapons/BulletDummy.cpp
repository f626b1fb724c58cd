/*
 * Flies a reusable bullet object toward a target point and turns what it meets into score.
 * launchAt stores the point and switches the object on; onEnable then places the bullet, aims it
 * and starts its lifetime timer. Two paths deliver hits from there: the short ray in onFixedStep
 * handles parts whose target stops bullets, and onTriggerEnter scores the parts the bullet passes
 * through. Switching the object off ends the flight, and onDisable clears the target so that the
 * next launch starts fresh.
 */
#include "game/weapons/BulletDummy.h"

#include <string>

#include "game/session/UIcontrol.h"
#include "game/targets/AIBasescript.h"
#include "game/targets/Bullethitscript.h"
#include "game/targets/GirlCharacterControl.h"
#include "game/weapons/Poolmanager.h"
#include "game/weapons/raycastfire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace mk {

MK_METHODS(BulletDummy, MK_METHOD(BulletDummy, Disableit))

namespace {
Bullethitscript* partOf(Transform* t) {
    return t ? t->gameObject()->getComponent<Bullethitscript>() : nullptr;
}
bool stopsBullets(const Bullethitscript* part) {
    // A missing part or a part without a target counts as penetrable, so the bullet flies on.
    const AIBasescript* target = part ? part->CurrentAIbasescript.get() : nullptr;
    return target && target->Restrictpenetration;
}
void scoreHit(Bullethitscript& part) {
    part.Applydamage(true);
    UIcontrol::Scorefortheshot += part.Scoretoassign;
}
void showScore() {
    if (UIcontrol* ui = UIcontrol::Obj.get()) ui->Showscore();
}
// The impact pool of the mark the struck target's surface leaves; -1 for none.
int surfacePool(const Bullethitscript& part) {
    const AIBasescript* target = part.CurrentAIbasescript.get();
    // A part without a target is treated like a target with no impact effect.
    switch (target ? target->Currentimpacteffect : Impacteffect::None) {
    case Impacteffect::Wood:
        return 1;
    case Impacteffect::Smoke:
        return 5;
    case Impacteffect::Metal:
        return 3;
    case Impacteffect::None:
        break;
    }
    return -1;
}
} // namespace

bool BulletDummy::launchAt(Vec3 worldPoint) {
    GameObject* go = gameObject();
    if (go->activeSelf()) return false;
    targetpos = worldPoint;
    // The target must be stored before this, because onEnable reads it to tell a launch from a
    // plain switching on.
    go->setActive(true);
    return true;
}

void BulletDummy::Disableit() {
    gameObject()->setActive(false);
}

void BulletDummy::onCreate() {
    PhysicsWorld::current().ignoreLayerCollision(2, 8, true);
    // The look-ahead ray ignores layers 2, 8, 11 and 30, so nothing on them can stop the bullet
    // through onFixedStep.
    _Layermaskval = LayerMask::everything().without(2).without(8).without(11).without(30);
    _poolmanagerref = Poolmanager::Obj;
}

void BulletDummy::onEnable() {
    Stopapplyingvelocity = false;
    if (Transform* launch = Parentobj.get()) {
        // Returning to the launch point with a zero local pose starts each flight from wherever
        // that point is now; the detach below then keeps the bullet from following it.
        transform()->setParent(launch, false);
        transform()->setLocalPosition({});
        transform()->setLocalRotation(Quat::identity());
    }
    for (auto& fx : Effectobjs)
        if (GameObject* g = fx.get()) g->setActive(true);
    // With a zero target the bullet just stays at its launch point, with no timer and no velocity.
    if (!(targetpos == Vec3{})) {
        cancelInvoke("Disableit");
        // At 25 units/s, 2 s allow about 50 units of flight when nothing stops the bullet earlier.
        invoke("Disableit", kLifetime);
        transform()->detach();
        distance_ = Vec3::distance(transform()->position(), targetpos);
        transform()->lookAt(targetpos);
        BulletSpeed = 1;
    }
    Bottlecount = Platecount = Fruitcount = Potcount = Balooncount = 0;
}

void BulletDummy::onFixedStep() {
    if (targetpos == Vec3{} || Stopapplyingvelocity) return;
    if (Rigidbody* body = Bulletrigidbody.get())
        body->setVelocity(transform()->forward() * (BulletSpeed * kSpeed));
    Transform* eye = Raycastobj ? Raycastobj.get() : transform();
    // The ray reaches 1 unit ahead, about 0.04 s of flight, so a stopping target is dealt with
    // before the bullet enters it.
    if (!Physics::raycast(eye->position(), eye->forward(), hit, kLookAhead, _Layermaskval)) return;
    Bullethitscript* part = partOf(hit.transform.get());
    if (!stopsBullets(part)) return;
    if (Rigidbody* own = getComponent<Rigidbody>()) own->setVelocity({});
    Stopapplyingvelocity = true;
    placeFromPool(0, hit);
    scoreHit(*part);
    showScore();
    // Pool 0 has already supplied a mark whatever the surface; a wood target adds one from pool 1,
    // and a target without an effect adds none.
    if (const int pool = surfacePool(*part); pool >= 0) placeFromPool(pool, hit);
    gameObject()->setActive(false);
}

void BulletDummy::placeFromPool(int pool, const RaycastHit& at) {
    Poolmanager* pools = _poolmanagerref.get();
    GameObject* item = pools ? pools->GetPoolobject(pool) : nullptr;
    if (!item) return; // an empty pool skips the mark; the hit still counts
    Transform* t = item->transform();
    t->setPosition(at.point);
    t->setLocalScale(Vec3::one());
    t->setRotation(Quat::fromToRotation(Vec3::up(), at.normal));
    if (Transform* struck = at.transform.get()) {
        // The mark is posed in world space first, then attached so that it moves with the target.
        // Zeroing local z lays it in the target's own z plane: a local position of (0.3, 0.5, 0.1)
        // becomes (0.3, 0.5, 0).
        t->setParent(struck, true);
        Vec3 local = t->localPosition();
        t->setLocalPosition({local.x, local.y, 0});
    }
    item->setActive(true);
}

void BulletDummy::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (tag == "Bottle")
        ++Bottlecount;
    else if (tag == "Fruit")
        ++Fruitcount;
    else if (tag == "Plate")
        ++Platecount;
    else if (tag == "Pot")
        ++Potcount;
    else if (tag == "Baloon")
        ++Balooncount;

    if (Bullethitscript* part = partOf(other.transform())) {
        // a target that stops bullets is the look-ahead's business
        if (!stopsBullets(part)) scoreHit(*part);
        // The effects stay off for the rest of this flight; onEnable switches them on again.
        for (auto& fx : Effectobjs)
            if (GameObject* g = fx.get()) g->setActive(false);
        showScore();
    } else if (tag == "girl") {
        if (GirlCharacterControl* girl = GirlCharacterControl::instance.get()) {
            girl->ApplyDamge();
            Log::info("Hit the girl");
            raycastfire* resolver = raycastfire::_instance.get();
            if (GameObject* blood = resolver ? resolver->BloodPart2.get() : nullptr)
                gameObject()->world().instantiate(*blood, other.transform()->position(),
                                                  Quat::fromToRotation(Vec3::up(), hit.normal));
        }
        gameObject()->setActive(false);
    }
}

void BulletDummy::onDisable() {
    // A timer left running after an early stop could cut the next flight short.
    cancelInvoke("Disableit");
    targetpos = {};
    // The tallies cover one flight, so the combo picture needs two bottle contacts from the same
    // bullet.
    if (Bottlecount >= 2)
        if (UIcontrol* ui = UIcontrol::Obj.get())
            if (Image* combo = ui->Comboshot.get(); combo && !ui->Allcomboimgs.empty()) {
                combo->setSprite(ui->Allcomboimgs.front());
                combo->gameObject()->setActive(true);
            }
}

} // namespace mk
