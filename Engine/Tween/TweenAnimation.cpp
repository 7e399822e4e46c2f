/*
 * Builds one tween from a component's data fields and forwards playback calls to it. Build() picks
 * the factory for the chosen kind, tween() applies the options and leaves the result paused, and
 * Start() plays it when autoPlay is set. The manager has to be there before the first control call
 * or query, because tween() makes a single attempt and keeps its outcome, even a failed one. The
 * options are not applied again after that attempt.
 */
#include "Engine/Tween/TweenAnimation.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/TweenNames.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"

namespace engine::tween {

namespace {
constexpr std::string_view kLogSource = "TweenAnimation";
} // namespace

// Leaves out tween_ and built_, so a copy does not share the source's tween handle. A new data
// field has to be added to this list by hand, or copies get its default value.
TweenAnimation::TweenAnimation(const TweenAnimation& other)
    : Cloneable(other)
    , IInjectable(other)
    , animationType(other.animationType)
    , target(other.target)
    , duration(other.duration)
    , delay(other.delay)
    , ease(other.ease)
    , loops(other.loops)
    , loopType(other.loopType)
    , endValue(other.endValue)
    , isRelative(other.isRelative)
    , isFrom(other.isFrom)
    , autoPlay(other.autoPlay)
    , autoKill(other.autoKill)
    , ignoreTimeScale(other.ignoreTimeScale)
    , vibrato(other.vibrato)
    , elasticity(other.elasticity)
    , manager_(other.manager_) {}

void TweenAnimation::DescribeFields(FieldTable<TweenAnimation>& fields) {
    fields.Add("animationType", &TweenAnimation::animationType);
    fields.Add("target", &TweenAnimation::target, "The animated object; its own when unset");
    fields.Add("duration", &TweenAnimation::duration);
    fields.Add("delay", &TweenAnimation::delay);
    fields.Add("ease", &TweenAnimation::ease);
    fields.Add("loops", &TweenAnimation::loops, "-1 loops for ever");
    fields.Add("loopType", &TweenAnimation::loopType);
    fields.Add("endValue", &TweenAnimation::endValue,
               "x for one value, x y z for vectors, r g b a for colours");
    fields.Add("isRelative", &TweenAnimation::isRelative);
    fields.Add("isFrom", &TweenAnimation::isFrom, "Runs from the end value to the present one");
    fields.Add("autoPlay", &TweenAnimation::autoPlay);
    fields.Add("autoKill", &TweenAnimation::autoKill);
    fields.Add("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
    fields.Add("vibrato", &TweenAnimation::vibrato);
    fields.Add("elasticity", &TweenAnimation::elasticity);
}

// The copy constructor takes target over as it stands, so a clone refers to the source's target
// until the map replaces it here.
void TweenAnimation::RemapReferences(const CloneMap& map) {
    target = map.Remap(target);
}

// When the context has no manager, one set earlier or copied from the source stays in place.
void TweenAnimation::Inject(InjectContext& context) {
    if (TweenManager* manager = context.TryResolve<TweenManager>())
        manager_ = manager;
}

Tween TweenAnimation::Build() {
    GameObject& object = target ? *target : gameObject();
    // Needs a manager; tween() checks for one before it calls Build().
    TweenManager& m = *manager_;
    const glm::vec3 end(endValue);
    // These lookups may come back null. A kind that lacks its component returns an inactive tween,
    // which tween() reports.
    auto* rect = object.GetComponent<RectTransform>();
    auto* group = object.GetComponent<CanvasGroup>();
    auto* graphic = object.GetComponent<Graphic>();
    auto* worldLabel = object.GetComponent<WorldTextLabel>();
    Transform& transform = object.transform();
    switch (animationType) {
    case Kind::Move:
        return Move(m, transform, end, duration);
    case Kind::LocalMove:
        return LocalMove(m, transform, end, duration);
    case Kind::AnchorPos:
        return rect ? AnchorPos(m, *rect, glm::vec2(endValue), duration) : Tween();
    case Kind::Scale:
        return Scale(m, transform, end, duration);
    case Kind::Rotate:
        return tween::Rotate(m, transform, end, duration);
    case Kind::LocalRotate:
        return LocalRotate(m, transform, end, duration);
    case Kind::Fade:
        if (group)
            return Fade(m, *group, endValue.x, duration);
        if (graphic)
            return Fade(m, *graphic, endValue.x, duration);
        return worldLabel ? Fade(m, *worldLabel, endValue.x, duration) : Tween();
    case Kind::Color:
        if (graphic)
            return Color(m, *graphic, endValue, duration);
        return worldLabel ? Color(m, *worldLabel, endValue, duration) : Tween();
    case Kind::Size:
        return rect ? SizeDelta(m, *rect, glm::vec2(endValue), duration) : Tween();
    case Kind::Fill:
        if (auto* image = object.GetComponent<Image>())
            return FillAmount(m, *image, endValue.x, duration);
        return Tween();
    case Kind::PunchPosition:
        return tween::PunchPosition(m, transform, end, duration, vibrato, elasticity);
    case Kind::PunchScale:
        return tween::PunchScale(m, transform, end, duration, vibrato, elasticity);
    case Kind::PunchRotation:
        return tween::PunchRotation(m, transform, end, duration, vibrato, elasticity);
    }
    // Reached only when animationType holds a value outside the enumerators.
    return Tween();
}

// built_ records the attempt, not its success: after a failure later calls return the inactive
// handle without a retry or a second log entry. A tween that has been killed is not built again
// either.
Tween TweenAnimation::tween() {
    if (built_)
        return tween_;
    built_ = true;
    if (!manager_) {
        runtime().log().Error(kLogSource, "'{}' has no tween manager; nothing animates", gameObject().name());
        return tween_;
    }
    tween_ = Build();
    if (!tween_) {
        runtime().log().Error(kLogSource, "'{}': nothing on '{}' to animate as {}", gameObject().name(),
                              (target ? target->name() : gameObject().name()), EnumName(animationType));
        return tween_;
    }
    // Options apply before the tween starts, so they are set here, ahead of any playback.
    tween_.SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetAutoKill(autoKill);
    tween_.SetUpdate(ignoreTimeScale ? UpdateType::Unscaled : UpdateType::Scaled);
    if (isRelative)
        tween_.SetRelative(true);
    // From() moves the target at once, so the object jumps as soon as the tween is built, even if
    // nothing plays it yet. With isRelative, an x of 20 and an end value of 100, it jumps to 120
    // and later runs back to 20.
    if (isFrom)
        tween_.From(isRelative);
    // Queries such as isPlaying() build the tween too, so starting it is left to the control
    // calls.
    tween_.Pause();
    return tween_;
}

void TweenAnimation::Play() {
    tween().Play();
}
void TweenAnimation::Pause() {
    tween().Pause();
}
void TweenAnimation::Restart() {
    tween().Restart();
}
void TweenAnimation::Rewind() {
    tween().Rewind();
}
void TweenAnimation::Complete() {
    tween().Complete();
}
void TweenAnimation::PlayForward() {
    tween().PlayForward();
}
void TweenAnimation::PlayBackwards() {
    tween().PlayBackwards();
}
// Uses tween_ directly so that killing does not build a tween first. Before the build the handle
// is inactive and the call does nothing; a later Play() still builds.
void TweenAnimation::Kill() {
    tween_.Kill();
}

bool TweenAnimation::isPlaying() {
    return tween().IsPlaying();
}

bool TweenAnimation::isComplete() {
    return tween().IsComplete();
}

// With autoPlay off nothing is built here, so a missing manager is logged only at the first
// control call or query.
void TweenAnimation::Start() {
    if (autoPlay)
        Play();
}

} // namespace engine::tween
