/*
 * Casts scattered rays forward from its own object and leaves a hole where one meets untagged
 * scenery. fire repeats firebullet, and each ray draws its own scatter.
 */
#include "game/weapons/RayCastFire_Assault.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace mk {

Ref<RayCastFire_Assault> RayCastFire_Assault::myScript;

MK_STATIC_RESET {
    RayCastFire_Assault::myScript = nullptr;
}

MK_METHODS(RayCastFire_Assault, MK_METHOD(RayCastFire_Assault, fire),
           MK_METHOD(RayCastFire_Assault, firebullet))

void RayCastFire_Assault::onCreate() {
    myScript = this;
}

void RayCastFire_Assault::fire() {
    for (int i = 0; i < projectilecount; ++i) firebullet();
}

void RayCastFire_Assault::firebullet() {
    const Transform* own = transform();
    // The two offsets are drawn independently, so the scatter fills a square: at 0.1 a ray leans
    // up to about 5.7 degrees along one axis and about 8 degrees in a corner.
    const float up = Random::range(-inaccuracy, inaccuracy);
    const float side = Random::range(-inaccuracy, inaccuracy);
    const Vec3 direction = own->forward() + own->up() * up + own->right() * side;
    if (!Physics::raycast(own->position(), direction, hit, kShotDistance)) return;
    Transform* struck = hit.transform.get();
    const GameObject* hole = impactnormal.get();
    if (!struck || !hole || !struck->gameObject()->compareTag("Untagged")) return;
    // The rotation takes the template's up axis onto the surface normal, so the template has to
    // face outward along up.
    GameObject* made =
        gameObject()->world().instantiate(*hole, hit.point, Quat::fromToRotation(Vec3::up(), hit.normal));
    // As a child of the struck object the hole moves along with it.
    made->transform()->setParent(struck, true);
    made->setName("BulletShot");
}

} // namespace mk
