#pragma once

// Tweens of a transform's pose. Each is bound to the transform's object
// (killed with it, never touching it afterwards) and has the transform as its
// target, so manager.Kill(&transform) and the other by-target calls reach it.

#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine::tween {

enum class Axis { X, Y, Z };

// World position, or one axis of it.
Tween Move(TweenManager& manager, Transform& transform, glm::vec3 end, float duration);
Tween MoveAxis(TweenManager& manager, Transform& transform, Axis axis, float end, float duration);
// Local position, or one axis of it.
Tween LocalMove(TweenManager& manager, Transform& transform, glm::vec3 end, float duration);
Tween LocalMoveAxis(TweenManager& manager, Transform& transform, Axis axis, float end, float duration);
// World and local rotation to Euler angles in degrees.
Tween Rotate(TweenManager& manager, Transform& transform, glm::vec3 endEuler, float duration,
             RotateMode mode = RotateMode::Fast);
Tween LocalRotate(TweenManager& manager, Transform& transform, glm::vec3 endEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
// Local scale.
Tween Scale(TweenManager& manager, Transform& transform, glm::vec3 end, float duration);
Tween Scale(TweenManager& manager, Transform& transform, float uniformEnd, float duration);
// Punches of local position, local scale and local rotation (Euler degrees).
Tween PunchPosition(TweenManager& manager, Transform& transform, glm::vec3 punch, float duration,
                    int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(TweenManager& manager, Transform& transform, glm::vec3 punch, float duration,
                 int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(TweenManager& manager, Transform& transform, glm::vec3 punch, float duration,
                    int vibrato = 10, float elasticity = 1.0f);
// Shakes of local position, local scale and local rotation (Euler degrees).
Tween ShakePosition(TweenManager& manager, Transform& transform, float duration, glm::vec3 strength,
                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(TweenManager& manager, Transform& transform, float duration, glm::vec3 strength,
                 int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(TweenManager& manager, Transform& transform, float duration, glm::vec3 strength,
                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
// Hops to a world position.
Tween Jump(TweenManager& manager, Transform& transform, glm::vec3 end, float power, int jumps,
           float duration);
// Through world or local waypoints.
Tween Path(TweenManager& manager, Transform& transform, std::vector<glm::vec3> waypoints, float duration,
           PathType type = PathType::Linear);
Tween LocalPath(TweenManager& manager, Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                PathType type = PathType::Linear);

} // namespace engine::tween
