// The one place where values cross between our math types and the physics
// library's.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::detail {

inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// btTransform takes the rotation first, the reverse of this function's parameters.
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The glm constructor takes w first while Bullet's takes it last, so the identity (0, 0, 0, 1)
// there is written (1, 0, 0, 0) here.
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Bullet keeps a matrix and derives the quaternion from it, so the sign may differ from the one
// put in; q and -q are the same rotation.
inline glm::quat RotationOf(const btTransform& transform) {
    return ToGlm(transform.getRotation());
}

} // namespace engine::detail
