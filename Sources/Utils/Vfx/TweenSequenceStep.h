// One animated step of a floating-text effect.
#pragma once

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenTypes.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string_view>
#include <utility>

namespace engine {
class Transform;
class WorldTextLabel;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

struct TweenSequenceStep {
    static constexpr std::string_view kLogSource = "TweenSequenceStep";

    enum class Type {
        LocalMove = 0,
        Move = 1,
        Scale = 2,
        RotateEuler = 3,
        LocalRotateEuler = 4,
        TextMeshFaceColor = 100,
        TextMeshGlowColor = 101,
        TextMeshOutlineColor = 102,
        TextMeshFontSize = 103,
        TextMeshFade = 104,
        ScreenPointGravity = 10000
    };

    Type type = Type::Move;
    float insertAt = 0.0f;
    float duration = 1.0f;
    float delay = 0.0f;
    engine::tween::Ease ease = engine::tween::Ease::Unset;
    glm::vec3 endVector3{0.0f};
    glm::vec4 endColor{1.0f};
    float endFloat = 0.0f;
    engine::tween::RotateMode rotateMode = engine::tween::RotateMode::Fast;
    glm::vec3 gravityPoint{0.0f};
    float gravityForce = 1.0f;
    bool isRelative = false;
    bool from = false;
    bool fromIsRelative = false;

    // The step's tween on the transform and the text (either may be null; a
    // step whose target is missing makes no tween). An invalid tween for a
    // type that animates nothing.
    engine::tween::Tween Get(engine::tween::TweenManager& tweens, engine::Transform* transform,
                             engine::WorldTextLabel* textMesh) const;
    engine::tween::Tween Get(engine::tween::TweenManager& tweens, engine::Transform& transform) const {
        return Get(tweens, &transform, nullptr);
    }
    engine::tween::Tween Get(engine::tween::TweenManager& tweens, engine::WorldTextLabel& textMesh) const {
        return Get(tweens, nullptr, &textMesh);
    }

    static void DescribeFields(engine::FieldTable<TweenSequenceStep>& fields);

private:
    engine::tween::Tween MakeTween(engine::tween::TweenManager& tweens, engine::Transform* transform,
                                   engine::WorldTextLabel* textMesh) const;
    engine::tween::Tween MakeGravity(engine::tween::TweenManager& tweens, engine::Transform& transform) const;

    mutable bool _warnedNoCamera = false;
};

// How far a gravity step moves a text at `position` toward (force above 0)
// or away from (below 0) `point` in `deltaTime` seconds; sets `snap` when the
// text lands on the point. Never divides by zero: a text on the point with a
// force of 0 or below stays put.
glm::vec3 GravityStep(const glm::vec3& position, const glm::vec3& point, float force, float deltaTime,
                      bool& snap);

inline constexpr std::pair<std::string_view, TweenSequenceStep::Type> kTweenSequenceStepTypes[] = {
    {"LocalMove", TweenSequenceStep::Type::LocalMove},
    {"Move", TweenSequenceStep::Type::Move},
    {"Scale", TweenSequenceStep::Type::Scale},
    {"RotateEuler", TweenSequenceStep::Type::RotateEuler},
    {"LocalRotateEuler", TweenSequenceStep::Type::LocalRotateEuler},
    {"TextMeshFaceColor", TweenSequenceStep::Type::TextMeshFaceColor},
    {"TextMeshGlowColor", TweenSequenceStep::Type::TextMeshGlowColor},
    {"TextMeshOutlineColor", TweenSequenceStep::Type::TextMeshOutlineColor},
    {"TextMeshFontSize", TweenSequenceStep::Type::TextMeshFontSize},
    {"TextMeshFade", TweenSequenceStep::Type::TextMeshFade},
    {"ScreenPointGravity", TweenSequenceStep::Type::ScreenPointGravity}};
constexpr const auto& EnumEntries(TweenSequenceStep::Type) {
    return kTweenSequenceStepTypes;
}

} // namespace Ostrel
