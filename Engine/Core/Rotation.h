#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Rotation helpers on GLM quaternions. Conventions: +Z is forward, +Y is up,
// +X is right; Euler angles are degrees applied Z first, then X, then Y
// (q = qY * qX * qZ), and read back in [0, 360).
namespace engine::rotation {

glm::quat Identity();
glm::quat FromEuler(const glm::vec3& degrees);
glm::vec3 ToEuler(const glm::quat& rotation);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it
// can be; identity for a zero forward. When forward and up are parallel the
// up is taken from the forward's own frame.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
// Angle in degrees between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);

} // namespace engine::rotation
