/*
 * Builds the tween for one step of a floating-text effect. Get asks MakeTween for the raw tween of
 * the step's type and then applies direction, delay and ease to it. Most types map to a ready-made
 * tween on the transform or the label, while the gravity type goes through MakeGravity, whose
 * tween only keeps time and moves the text by GravityStep on each update. A missing target gives
 * an empty tween, which callers must test before use.
 */
#include "Sources/Utils/Vfx/TweenSequenceStep.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/EaseNames.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/TweenNames.h"
#include "Engine/Tween/UiTweens.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Ostrel {

namespace {

// Colours of text faces hold 8 bits a channel.
glm::vec4 ToByteColor(glm::vec4 color) {
    // Clamps first, then rounds to the nearest of 256 levels: 0.25 becomes 63.75, rounds to 64 and
    // ends as 64/255, about 0.251, while 1.5 ends as 1.
    return glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

} // namespace

void TweenSequenceStep::DescribeFields(engine::FieldTable<TweenSequenceStep>& fields) {
    fields.Add("type", &TweenSequenceStep::type, "What the step animates");
    fields.Add("insertAt", &TweenSequenceStep::insertAt, "Start inside the effect, seconds");
    fields.Add("duration", &TweenSequenceStep::duration, "Seconds");
    fields.Add("delay", &TweenSequenceStep::delay, "Extra delay, seconds (used above 0)");
    fields.Add("ease", &TweenSequenceStep::ease);
    fields.Add("endVector3", &TweenSequenceStep::endVector3, "End position, scale or Euler angles");
    fields.Add("endColor", &TweenSequenceStep::endColor, "End colour of the colour steps");
    fields.Add("endFloat", &TweenSequenceStep::endFloat, "End font size or alpha");
    fields.Add("rotateMode", &TweenSequenceStep::rotateMode);
    fields.Add("gravityPoint", &TweenSequenceStep::gravityPoint, "Attracting point, main-camera viewport");
    fields.Add("gravityForce", &TweenSequenceStep::gravityForce, "Strength; negative repels");
    fields.Add("isRelative", &TweenSequenceStep::isRelative, "The end value is an offset");
    fields.Add("from", &TweenSequenceStep::from, "Run from the end value back to the current one");
    fields.Add("fromIsRelative", &TweenSequenceStep::fromIsRelative, "With from: the end value is an offset");
}

// The speed is the force divided by the distance, so the pull grows as the text nears the point.
// With force 1, distance 2 and deltaTime 0.02 the move is 1 / 2 * 0.02 = 0.01 units toward the
// point.
glm::vec3 GravityStep(const glm::vec3& position, const glm::vec3& point, float force, float deltaTime,
                      bool& snap) {
    snap = false;
    const glm::vec3 away = position - point;
    const float dist = glm::length(away);
    // The landing radius grows with the force, 0.1 units for force 1 and 0.3 for force 3. A
    // repelling or zero force never snaps.
    if (force > 0.0f && dist < 0.1f * force) {
        snap = true;
        return point - position;
    }
    // For a positive force this floor caps the speed at 4 units a second, whatever the force: at
    // force 1 and distance 0.2 the limit is 0.25. For a negative force the floor is below zero, so
    // the distance alone counts.
    const float limit = std::max(dist, 0.25f * force);
    // Reached with distance 0 and a force of 0 or below; the negated test also catches a distance
    // that is not a number.
    if (!(limit > 0.0f))
        return glm::vec3(0.0f);
    const glm::vec3 dir = dist > 0.00001f ? away / dist : glm::vec3(0.0f);
    const float sign = force >= 0.0f ? -1.0f : 1.0f;
    return dir * (std::abs(force) / limit) * sign * deltaTime;
}

engine::tween::Tween TweenSequenceStep::MakeGravity(engine::tween::TweenManager& tweens,
                                                    engine::Transform& transform) const {
    engine::Runtime& runtime = transform.gameObject().runtime();
    const engine::Camera* camera = engine::Camera::main(runtime);
    // A counter from 0 to 1 that nothing else reads: it gives the step its duration and its
    // updates, and the movement happens in OnUpdate. It is shared because both lambdas outlive
    // this call.
    auto progress = std::make_shared<float>(0.0f);
    engine::tween::Tween tween = tweens.To<float>(
        [progress] { return *progress; }, [progress](float value) { *progress = value; }, 1.0f, duration);
    // The update callback below holds a raw pointer to the transform, so the tween is tied to the
    // object that owns it.
    tween.SetLink(transform.gameObject());
    if (camera == nullptr) {
        // Logged once per step: an effect spawns many texts.
        if (!_warnedNoCamera)
            runtime.log().Warning(kLogSource, "no main camera: the gravity step leaves '{}' in place",
                                  transform.gameObject().name());
        _warnedNoCamera = true;
        return tween;
    }
    // The viewport point is placed as deep as the text is far from the camera: at 10 units it lies
    // 10 times the ray's direction from the ray's origin. It is worked out once, when the tween is
    // made, so later camera movement does not shift it.
    const float distance = glm::length(camera->transform().position() - transform.position());
    const engine::Ray ray = camera->ViewportPointToRay({gravityPoint.x, gravityPoint.y});
    const glm::vec3 point = ray.origin + ray.direction * distance;
    const float force = gravityForce;
    engine::Transform* target = &transform;
    tween.OnUpdate([target, point, force, &runtime] {
        bool snap = false;
        const glm::vec3 move =
            GravityStep(target->position(), point, force, runtime.time().deltaTime(), snap);
        // On a snap the exact point is set instead of adding the move, which avoids a rounding
        // remainder.
        target->SetPosition(snap ? point : target->position() + move);
    });
    return tween;
}

engine::tween::Tween TweenSequenceStep::MakeTween(engine::tween::TweenManager& tweens,
                                                  engine::Transform* transform,
                                                  engine::WorldTextLabel* textMesh) const {
    namespace tw = engine::tween;
    switch (type) {
    case Type::LocalMove:
        return transform ? tw::LocalMove(tweens, *transform, endVector3, duration) : tw::Tween();
    case Type::Move:
        return transform ? tw::Move(tweens, *transform, endVector3, duration) : tw::Tween();
    case Type::Scale:
        return transform ? tw::Scale(tweens, *transform, endVector3, duration) : tw::Tween();
    case Type::RotateEuler:
        return transform ? tw::Rotate(tweens, *transform, endVector3, duration, rotateMode) : tw::Tween();
    case Type::LocalRotateEuler:
        return transform ? tw::LocalRotate(tweens, *transform, endVector3, duration, rotateMode)
                         : tw::Tween();
    // Glow and outline have no colours of their own on our 3D text: all three tween the face.
    case Type::TextMeshFaceColor:
    case Type::TextMeshGlowColor:
    case Type::TextMeshOutlineColor:
        return textMesh ? tw::Color(tweens, *textMesh, ToByteColor(endColor), duration) : tw::Tween();
    case Type::TextMeshFontSize:
        return textMesh ? tw::FontSize(tweens, *textMesh, endFloat, duration) : tw::Tween();
    case Type::TextMeshFade:
        return textMesh ? tw::Fade(tweens, *textMesh, endFloat, duration) : tw::Tween();
    case Type::ScreenPointGravity:
        return transform ? MakeGravity(tweens, *transform) : tw::Tween();
    }
    // Reached by a type value that matches no case; the empty tween makes Get return early.
    return tw::Tween();
}

engine::tween::Tween TweenSequenceStep::Get(engine::tween::TweenManager& tweens, engine::Transform* transform,
                                            engine::WorldTextLabel* textMesh) const {
    engine::tween::Tween tween = MakeTween(tweens, transform, textMesh);
    if (!tween)
        return tween;
    // A gravity step has no end value to start from: its tween only runs the progress counter, so
    // reversing it would not reverse the movement.
    if (from && type != Type::ScreenPointGravity)
        tween.From(fromIsRelative);
    if (delay > 0.0f)
        tween.SetDelay(delay);
    tween.SetEase(ease);
    // The two directions have separate offset flags. For a Move at (2,3,0) with end value (0,1,0),
    // isRelative ends it at (2,4,0), while from with fromIsRelative starts it at (2,4,0) and runs
    // back to (2,3,0); isRelative is then ignored.
    if (!from)
        tween.SetRelative(isRelative);
    return tween;
}

} // namespace Ostrel
