/*
 * Turns the destroying hit on a bottle or board into a physical burst. OnBulletHit applies the
 * base hit rule first and returns while hits remain. After that it swaps the visible objects,
 * frees and pushes the pieces, optionally drops the hit parts and, for a player's shot, sends
 * OnDamage to the stage. Bottles fly along the bullet's direction, while boards get an explosion
 * and a fixed push.
 */
#include "game/targets/AIbottlescript.h"

#include "game/targets/Bullethitscript.h"
#include "game/weapons/BulletDummy.h"
#include "game/weapons/CameraControllesAssaults.h"
#include "game/weapons/raycastfire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace mk {

MK_METHODS(AIbottlescript)

namespace {
constexpr float kBoardBlast = 150;
constexpr float kBoardBlastRadius = 50;
constexpr float kBoardBlastLift = 3;
constexpr float kBoardPush = 4; // per kilogram, straight down the range
constexpr float kBottleThrow = 300;
constexpr float kBottleLift = 0.5f;
} // namespace

void AIbottlescript::onStart() {
    // Has to come first: it reserves 32 entries in Allbullethitobjs, and the capacity read below
    // depends on that.
    Initialize();
    // the parts hit are dropped under the first piece; room for as many as the list holds
    if (Rigidbody* first = Allpieces.empty() ? nullptr : Allpieces.front().get())
        first->transform()->reserveChildren(Allbullethitobjs.capacity());
}

Vec3 AIbottlescript::shotDirection() {
    CameraControllesAssaults* aim = CameraControllesAssaults::myScript.get();
    raycastfire* resolver = aim ? aim->getComponent<raycastfire>() : nullptr;
    BulletDummy* bullet = resolver ? resolver->_bulletdummref.get() : nullptr;
    if (!bullet) {
        Log::warn("AIbottlescript: no bullet to take the shot direction from; pieces only fly up");
        return Vec3::zero();
    }
    return bullet->transform()->forward();
}

void AIbottlescript::OnBulletHit(int, bool Shotbyplayer) {
    CheckLifeofobj();
    if (Maximumshots > 0) return;
    showDestroyedLook();
    // Read once before the loop, so the pieces of one burst share the same direction and a missing
    // bullet is logged once per burst.
    const Vec3 shot = _currentobjecttype == Currentobjtype::bottle ? shotDirection() : Vec3::zero();
    for (auto& p : Allpieces)
        if (Rigidbody* piece = p.get()) scatter(*piece, shot);
    if (Restrictpenetration) dropParts();
    // The hit rule has already detached this target, but Allbehaviourscripts still refers to the
    // former parent's behaviours, so the message climbs from there and still reaches the stage.
    if (!Shotbyplayer) return;
    // by index: a receiver may be a target that adds to the list
    for (std::size_t i = 0; i < Allbehaviourscripts.size(); ++i)
        if (Behaviour* b = Allbehaviourscripts[i].get()) b->sendMessageUpwards("OnDamage");
}

void AIbottlescript::scatter(Rigidbody& piece, Vec3 shot) const {
    piece.gameObject()->setLayer(kPieceLayer);
    piece.setConstraints(Freeze::None);
    // Forces do not move a kinematic body, so the piece must be released before the pushes below.
    piece.setKinematic(false);
    piece.setUseGravity(true);
    if (_currentobjecttype == Currentobjtype::board) {
        piece.addExplosionForce(kBoardBlast, transform()->position(), kBoardBlastRadius, kBoardBlastLift);
        // Scaling the impulse by mass cancels it out: a 2 kg piece gets an impulse of 8 and a 1 kg
        // piece 4, and both gain a speed of 4.
        piece.addForce(Vec3::forward() * piece.mass() * kBoardPush, ForceMode::Impulse);
        return;
    }
    Transform* t = piece.transform();
    Vec3 angles = t->eulerAngles();
    angles.y = static_cast<float>(Random::range(0, 360));
    t->setEulerAngles(angles);
    // Only the shot vector is multiplied by kBottleThrow. A level shot along z adds (0, 150, 300),
    // next to which the piece's random forward axis is a small variation. A zero shot leaves (0,
    // 150, 0), almost straight up.
    piece.addForce(t->forward() + Vec3{shot.x, kBottleLift, shot.z} * kBottleThrow);
}

void AIbottlescript::dropParts() {
    Rigidbody* first = Allpieces.empty() ? nullptr : Allpieces.front().get();
    for (auto& p : Allbullethitobjs) {
        Bullethitscript* part = p.get();
        if (!part) continue;
        // The collider goes off even when there is no first piece to hang the part on; in that
        // case the part keeps its present parent.
        if (Collider* c = part->getComponent<Collider>()) c->setEnabled(false);
        if (first) part->transform()->setParent(first->transform(), true);
    }
}

} // namespace mk
