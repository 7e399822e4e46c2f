// The library shapes of our colliders.
#pragma once

#include "Engine/Physics/Internal/WorldState.h"

#include <memory>

namespace engine::detail {

// The geometry a collider asks for now (fields and lossy scale).
ShapeParams ReadParams(const Collider& collider);
// A shape of that geometry; sizes are kept above a small minimum.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeParams& params);

// Where the collider's volume stands in the world: its transform's pose with
// the centre offset applied.
void WorldPoseOf(const Collider& collider, glm::vec3& position, glm::quat& rotation);
// The same relative to a pose (its body's transform).
void RelativePose(const glm::vec3& basePosition, const glm::quat& baseRotation, glm::vec3& position,
                  glm::quat& rotation);

} // namespace engine::detail
