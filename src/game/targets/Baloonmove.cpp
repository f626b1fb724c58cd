/*
 * Moves a balloon a little every late frame, using random values drawn once in onStart. The
 * sideways aim is anchored to the starting position, so the drift stays bounded, while the height
 * aim is measured from the current height, so the climb never settles.
 */
#include "game/targets/Baloonmove.h"

#include "game/weapons/playercontroller.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"

namespace mk {

MK_METHODS(Baloonmove, MK_METHOD(Baloonmove, Setrandorot), MK_METHOD(Baloonmove, OnDamage))

void Baloonmove::onStart() {
    Initialpos = transform()->localPosition();
    Setrandorot();
    Speed = Random::range(0.15f, 0.2f);
    Yoffsetvalue = Random::range(0.25f, 1.0f);
    value = Random::range(0.5f, 1.0f);
}

void Baloonmove::Setrandorot() {
    Counterdir = Random::range(0, 100) > 50;
    Multiplier = Counterdir ? -1 : 1;
}

void Baloonmove::onLateUpdate() {
    if (!playercontroller::IsIntrofinished || playercontroller::Showinghitcamera) return;
    const float dt = Time::deltaTime();
    Transform* t = transform();
    Currentpos = t->localPosition();
    // The climb rate is Yoffsetvalue times Speed: an offset of 0.5 at speed 0.2 rises about 0.1
    // units per second, because the lerp below covers Speed * dt of the gap.
    const Vec3 aim{Initialpos.x + value * static_cast<float>(Multiplier), Currentpos.y + Yoffsetvalue,
                   Currentpos.z};
    const float a = dt * 0.5f;
    const Quat q = t->rotation();
    float z = q.z;
    if (Counterdir) {
        z += a;
        if (z >= Rotationvalue) {
            Counterdir = false;
            Multiplier = -1;
        }
    } else {
        z -= a;
        if (z <= -Rotationvalue) {
            Counterdir = true;
            Multiplier = 1;
        }
    }
    t->setRotation(Quat::lerp(q, Quat{q.x, q.y, z, q.w}, 2 * dt));
    t->setLocalPosition(Vec3::lerp(Currentpos, aim, Speed * dt));
}

} // namespace mk
