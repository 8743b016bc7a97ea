#pragma once
// Between the engine's glm types and Bullet's. Only physics sources include Bullet.

#include "engine/physics/pose.h"

#include <LinearMath/btTransform.h>

namespace hs {

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(const Pose& p) { return btTransform(toBullet(p.rotation), toBullet(p.position)); }

inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z())); }
inline Pose toPose(const btTransform& t) { return {toVec3(t.getOrigin()), toQuat(t.getRotation())}; }

}  // namespace hs
