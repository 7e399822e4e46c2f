#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenTypes.h"

#include <glm/vec4.hpp>

#include <string_view>
#include <utility>

namespace engine {
template <typename T>
class FieldTable;
class GameObject;
} // namespace engine

namespace engine::tween {

class TweenManager;

// One tween described by data, on its own object or a target object: what
// it animates and to what, for how long, with which ease, delay and loops.
// It is built once (when the object starts, or at the first control call)
// and kept, so it can be played, paused, restarted, rewound, played
// backwards and completed any number of times; it plays at start when
// `autoPlay` is set. The end value is read per kind: x for single values,
// x, y, z for vectors, all four for colours. Colour and fade take a canvas
// group (fade only), a graphic or a 3D label on the target, in that order.
// The tween lives as long as what it animates on the target (it is not
// killed with this component, whose manager may already be gone when the
// engine shuts down).
class TweenAnimation : public Cloneable<TweenAnimation, Behaviour>, public IInjectable {
public:
    enum class Kind {
        Move,
        LocalMove,
        AnchorPos,
        Scale,
        Rotate,
        LocalRotate,
        Fade,
        Color,
        Size,
        Fill,
        PunchPosition,
        PunchScale,
        PunchRotation,
    };

    Kind animationType = Kind::LocalMove;
    Ref<GameObject> target; // its own object when unset
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    glm::vec4 endValue{0.0f};
    bool isRelative = false;
    bool isFrom = false;
    bool autoPlay = true;
    bool autoKill = false;
    bool ignoreTimeScale = false;
    int vibrato = 10;        // punches
    float elasticity = 1.0f; // punches

    TweenAnimation() = default;
    // A copy builds its own tween.
    TweenAnimation(const TweenAnimation& other);

    void Inject(InjectContext& context) override;
    void SetManager(TweenManager* manager) { manager_ = manager; }

    void Play();
    void Pause();
    void Restart();
    void Rewind();
    void Complete();
    void PlayForward();
    void PlayBackwards();
    void Kill();
    // The tween, built now if it was not yet; inactive when it cannot be
    // built (no manager, or nothing of the kind on the target).
    Tween tween();
    bool isPlaying();
    bool isComplete();

    void RemapReferences(const CloneMap& map) override;
    static void DescribeFields(FieldTable<TweenAnimation>& fields);

protected:
    void Start() override;

private:
    Tween Build();

    TweenManager* manager_ = nullptr;
    Tween tween_;
    bool built_ = false;
};

inline constexpr std::pair<std::string_view, TweenAnimation::Kind> kTweenAnimationKinds[] = {
    {"Move", TweenAnimation::Kind::Move},
    {"LocalMove", TweenAnimation::Kind::LocalMove},
    {"AnchorPos", TweenAnimation::Kind::AnchorPos},
    {"Scale", TweenAnimation::Kind::Scale},
    {"Rotate", TweenAnimation::Kind::Rotate},
    {"LocalRotate", TweenAnimation::Kind::LocalRotate},
    {"Fade", TweenAnimation::Kind::Fade},
    {"Color", TweenAnimation::Kind::Color},
    {"Size", TweenAnimation::Kind::Size},
    {"Fill", TweenAnimation::Kind::Fill},
    {"PunchPosition", TweenAnimation::Kind::PunchPosition},
    {"PunchScale", TweenAnimation::Kind::PunchScale},
    {"PunchRotation", TweenAnimation::Kind::PunchRotation}};
constexpr const auto& EnumEntries(TweenAnimation::Kind) {
    return kTweenAnimationKinds;
}

} // namespace engine::tween
