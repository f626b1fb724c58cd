#pragma once
// Internal to the physics library: conversions between our math types and Bullet's.
#include <LinearMath/btTransform.h>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace mk::physics {

inline btVector3 toBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat toQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBt(Vec3 p, Quat q) {
    return btTransform(toBt(q), toBt(p));
}

} // namespace mk::physics
