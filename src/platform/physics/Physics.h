#pragma once
#include "platform/physics/PhysicsWorld.h"

namespace mk {

/// The running program's physics for behaviour code; see PhysicsWorld for the details.
class Physics {
public:
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = PhysicsWorld::kInfinity,
                        LayerMask mask = layers::kDefaultRaycastMask);
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = PhysicsWorld::kInfinity,
                        LayerMask mask = layers::kDefaultRaycastMask);
    /// Every hit, nearest first, into a kept vector (no allocation once warm).
    static void raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out,
                           float maxDistance = PhysicsWorld::kInfinity,
                           LayerMask mask = layers::kDefaultRaycastMask);
    /// Every hit, nearest first.
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction,
                                              float maxDistance = PhysicsWorld::kInfinity,
                                              LayerMask mask = layers::kDefaultRaycastMask);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static Vec3 gravity();
    static void setGravity(Vec3 g);
    static void syncTransforms();
};

} // namespace mk
