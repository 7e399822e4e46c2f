/*
 * Turns a transform's position, rotation or scale into a tween: accessors are wrapped in getter
 * and setter lambdas, handed to the manager call for the wanted motion, and the result goes
 * through Bind. The small helpers make matching pairs for the vector quantities, while the
 * single-axis and rotation tweens write their own lambdas. No getter is called here, so these
 * functions do not fix the start value themselves. A getter and its setter must work in the same
 * space: a local read with a world write would make a parented object jump.
 */
#include "Engine/Tween/TransformTweens.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Rotation.h"

namespace engine::tween {
namespace {

// The getters and setters hold the transform by pointer; the link to its
// object guarantees they are never called once the object is gone.
Tween Bind(Tween tween, Transform& transform) {
    // SetTarget and SetLink write to the node the handle resolves to, not to the handle, so the
    // copy returned to the caller already has both.
    tween.SetTarget(&transform).SetLink(transform.gameObject());
    return tween;
}

Getter<glm::vec3> WorldPosition(Transform* t) {
    return [t] { return t->position(); };
}
Setter<glm::vec3> SetWorldPosition(Transform* t) {
    return [t](glm::vec3 v) { t->SetPosition(v); };
}
Getter<glm::vec3> LocalPosition(Transform* t) {
    return [t] { return t->localPosition(); };
}
Setter<glm::vec3> SetLocalPositionOf(Transform* t) {
    return [t](glm::vec3 v) { t->SetLocalPosition(v); };
}
Getter<glm::vec3> LocalScale(Transform* t) {
    return [t] { return t->localScale(); };
}
Setter<glm::vec3> SetLocalScaleOf(Transform* t) {
    return [t](glm::vec3 v) { t->SetLocalScale(v); };
}
// Punches and shakes work on a plain vector, so local rotation reaches them as Euler angles. Their
// drivers read it in Capture and keep it as the value to swing around.
Getter<glm::vec3> LocalEuler(Transform* t) {
    return [t] { return t->localEulerAngles(); };
}
// Each write builds the whole rotation from the three angles instead of turning the present one a
// little further, so rounding does not pile up over a long shake.
Setter<glm::vec3> SetLocalEuler(Transform* t) {
    return [t](glm::vec3 v) { t->SetLocalRotation(rotation::FromEuler(v)); };
}

// Tweens one component as a float, a kind the node's driver holds inline. Tweens of different axes
// can run together on one transform, because each setter changes only its own component.
Tween MoveOneAxis(TweenManager& manager, Transform& transform, Axis which, float end, float duration,
                  bool local) {
    // The lambdas live on after this call returns, so they copy the pointer, the index and the
    // flag rather than refer to locals.
    Transform* t = &transform;
    // The enum value is the component index, X = 0, Y = 1, Z = 2, so the order of Axis must match
    // that of glm::vec3.
    const int axis = static_cast<int>(which);
    Getter<float> get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
    Setter<float> set = [t, axis, local](float v) {
        // Reading the position afresh at each write keeps what others have set on the other two
        // axes meanwhile. At (1, 2, 3), writing 5 on Y gives (1, 5, 3).
        glm::vec3 p = local ? t->localPosition() : t->position();
        p[axis] = v;
        if (local) {
            t->SetLocalPosition(p);
        } else {
            t->SetPosition(p);
        }
    };
    return Bind(manager.To(std::move(get), std::move(set), end, duration), transform);
}

} // namespace

Tween MoveAxis(TweenManager& manager, Transform& transform, Axis axis, float end, float duration) {
    return MoveOneAxis(manager, transform, axis, end, duration, false);
}

Tween LocalMoveAxis(TweenManager& manager, Transform& transform, Axis axis, float end, float duration) {
    return MoveOneAxis(manager, transform, axis, end, duration, true);
}

Tween Move(TweenManager& manager, Transform& transform, glm::vec3 end, float duration) {
    return Bind(manager.To(WorldPosition(&transform), SetWorldPosition(&transform), end, duration),
                transform);
}

Tween LocalMove(TweenManager& manager, Transform& transform, glm::vec3 end, float duration) {
    return Bind(manager.To(LocalPosition(&transform), SetLocalPositionOf(&transform), end, duration),
                transform);
}

// The end is given in Euler degrees, but the getter and setter deal in quaternions; the rotation
// driver joins the two according to the mode.
Tween Rotate(TweenManager& manager, Transform& transform, glm::vec3 endEuler, float duration,
             RotateMode mode) {
    Transform* t = &transform;
    return Bind(manager.Rotate([t] { return t->rotation(); }, [t](glm::quat q) { t->SetRotation(q); },
                               endEuler, duration, mode),
                transform);
}

Tween LocalRotate(TweenManager& manager, Transform& transform, glm::vec3 endEuler, float duration,
                  RotateMode mode) {
    Transform* t = &transform;
    return Bind(manager.Rotate([t] { return t->localRotation(); },
                               [t](glm::quat q) { t->SetLocalRotation(q); }, endEuler, duration, mode),
                transform);
}

Tween Scale(TweenManager& manager, Transform& transform, glm::vec3 end, float duration) {
    return Bind(manager.To(LocalScale(&transform), SetLocalScaleOf(&transform), end, duration), transform);
}
Tween Scale(TweenManager& manager, Transform& transform, float uniformEnd, float duration) {
    // The scale need not be uniform at the start: from (1, 2, 4) to 2, linear progress 0.5 gives
    // (1.5, 2, 3) and the end is (2, 2, 2).
    return Scale(manager, transform, glm::vec3(uniformEnd), duration);
}

// The punch vector is added in the parent's space, since it swings around the local position. A
// turned parent turns the punch with it.
Tween PunchPosition(TweenManager& manager, Transform& transform, glm::vec3 punch, float duration, int vibrato,
                    float elasticity) {
    return Bind(manager.Punch(LocalPosition(&transform), SetLocalPositionOf(&transform), punch, duration,
                              vibrato, elasticity),
                transform);
}
Tween PunchScale(TweenManager& manager, Transform& transform, glm::vec3 punch, float duration, int vibrato,
                 float elasticity) {
    return Bind(manager.Punch(LocalScale(&transform), SetLocalScaleOf(&transform), punch, duration, vibrato,
                              elasticity),
                transform);
}
Tween PunchRotation(TweenManager& manager, Transform& transform, glm::vec3 punch, float duration, int vibrato,
                    float elasticity) {
    return Bind(manager.Punch(LocalEuler(&transform), SetLocalEuler(&transform), punch, duration, vibrato,
                              elasticity),
                transform);
}

// Shake takes the duration before the strength, while Punch takes its vector before the duration.
Tween ShakePosition(TweenManager& manager, Transform& transform, float duration, glm::vec3 strength,
                    int vibrato, float randomness, bool fadeOut) {
    return Bind(manager.Shake(LocalPosition(&transform), SetLocalPositionOf(&transform), duration, strength,
                              vibrato, randomness, fadeOut),
                transform);
}
Tween ShakeScale(TweenManager& manager, Transform& transform, float duration, glm::vec3 strength, int vibrato,
                 float randomness, bool fadeOut) {
    return Bind(manager.Shake(LocalScale(&transform), SetLocalScaleOf(&transform), duration, strength,
                              vibrato, randomness, fadeOut),
                transform);
}
Tween ShakeRotation(TweenManager& manager, Transform& transform, float duration, glm::vec3 strength,
                    int vibrato, float randomness, bool fadeOut) {
    return Bind(manager.Shake(LocalEuler(&transform), SetLocalEuler(&transform), duration, strength, vibrato,
                              randomness, fadeOut),
                transform);
}

// Both the end and the hops are in world space, so a tilted parent does not tilt the jump.
Tween Jump(TweenManager& manager, Transform& transform, glm::vec3 end, float power, int jumps,
           float duration) {
    return Bind(
        manager.Jump(WorldPosition(&transform), SetWorldPosition(&transform), end, power, jumps, duration),
        transform);
}

// The waypoints are taken by value and moved on, so a caller that passes a temporary pays for no
// copy of the vector.
Tween Path(TweenManager& manager, Transform& transform, std::vector<glm::vec3> waypoints, float duration,
           PathType type) {
    return Bind(manager.Path(WorldPosition(&transform), SetWorldPosition(&transform), std::move(waypoints),
                             duration, type),
                transform);
}
// The waypoints are in the parent's space, so the path travels along when the parent moves.
Tween LocalPath(TweenManager& manager, Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                PathType type) {
    return Bind(manager.Path(LocalPosition(&transform), SetLocalPositionOf(&transform), std::move(waypoints),
                             duration, type),
                transform);
}

} // namespace engine::tween
