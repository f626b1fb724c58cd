/*
 * Forwards static calls to the running program's PhysicsWorld, which is looked up on every call,
 * so no state is kept here.
 */
#include "platform/physics/Physics.h"

namespace mk {

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
    return PhysicsWorld::current().raycast(origin, direction, hit, maxDistance, mask);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    return PhysicsWorld::current().raycast(origin, direction, maxDistance, mask);
}

// The world clears `out` before it checks the ray, so a refused ray leaves it empty.
void Physics::raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out, float maxDistance,
                         LayerMask mask) {
    PhysicsWorld::current().raycastAll(origin, direction, out, maxDistance, mask);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    return PhysicsWorld::current().raycastAll(origin, direction, maxDistance, mask);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::current().ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::current().getIgnoreLayerCollision(a, b);
}

Vec3 Physics::gravity() {
    return PhysicsWorld::current().gravity();
}

// A vector with a NaN or infinite component is ignored by the world.
void Physics::setGravity(Vec3 g) {
    PhysicsWorld::current().setGravity(g);
}

// Needed between moving an object and casting again in one frame, since queries sync only once per
// frame.
void Physics::syncTransforms() {
    PhysicsWorld::current().syncTransforms();
}

} // namespace mk
