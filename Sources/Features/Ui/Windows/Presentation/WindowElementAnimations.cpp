/*
 * Plays tweens on elements of a window each time that window opens. Injection stores the services
 * and subscribes to the parent window's opened event, which leads through OnOpened to Play. The
 * single-element classes build one tween at Start from the element's pose, keep it paused and
 * restart it, whereas the children classes build a new, staggered set of tweens on every play.
 * Both kinds pass their tweens through Configure, which applies the shared options. The tween
 * manager has to be set before Start or Play, since without it nothing is built.
 */
#include "Sources/Features/Ui/Windows/Presentation/WindowElementAnimations.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/EaseNames.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Features/Ui/Windows/Window.h"

#include <glm/vec3.hpp>

namespace Ostrel {

using engine::tween::Tween;
using engine::tween::UpdateType;

// Taking the derived type's table lets each subclass register this inherited member in its own
// field list. The template is defined here because its callers are all in this source file.
template <typename T>
void WindowElementAnimation::DescribeBaseFields(engine::FieldTable<T>& fields) {
    fields.Add("optionalSfx", &WindowElementAnimation::optionalSfx, "Played as the animation starts");
}

// Each service is optional. Contexts is resolved only on the path that found an audio service, and
// both paths end in AddToParenWindow, so the window is subscribed to either way.
void WindowElementAnimation::Inject(engine::InjectContext& context) {
    if (auto* tweens = context.TryResolve<engine::tween::TweenManager>())
        SetTweenManager(*tweens);
    if (auto* audio = context.TryResolve<AudioService>()) {
        Init(context.Resolve<Contexts>(), *audio);
        return;
    }
    // Without sounds the animation still plays.
    AddToParenWindow();
}

void WindowElementAnimation::Init(Contexts& /*contexts*/, AudioService& audioService) {
    _audioService = &audioService;
    AddToParenWindow();
}

// Subscribes at most once: a parent already held means the subscription exists, so a repeated
// injection cannot make one opening play twice. With no window above, nothing is subscribed and
// the animation runs only when called directly.
void WindowElementAnimation::AddToParenWindow() {
    if (_parentWindow)
        return;
    auto* window = gameObject().GetComponentInParent<Window>(true);
    if (window == nullptr)
        return;
    _parentWindow = engine::Ref<Window>(*window);
    _opened = window->opened.Subscribe({this, &WindowElementAnimation::OnOpened});
}

// Ends the subscription first, so a window that outlives this element no longer calls into it.
void WindowElementAnimation::OnDestroy() {
    _opened.Unsubscribe();
    _parentWindow = nullptr;
}

void WindowElementAnimation::OnOpened() {
    Play();
}

void WindowElementAnimation::ForcePlay() {
    Play();
}

// Silent when no audio service was injected or no clip is assigned.
void WindowElementAnimation::PlaySfx() {
    if (_audioService != nullptr && optionalSfx)
        _audioService->PlaySimple(optionalSfx.get());
}

Tween WindowElementAnimation::Configure(Tween tween, engine::tween::Ease ease, float delay) {
    // The tween lives with what it animates, which may outlast this component.
    tween.SetEase(ease)
        .SetDelay(delay)
        .SetUpdate(UpdateType::Unscaled)
        .OnStart([self = engine::Ref<WindowElementAnimation>(*this)] {
            // A delayed tween may start after this component is gone; the reference then yields
            // null and only the sound is skipped.
            if (WindowElementAnimation* animation = self.Get())
                animation->PlaySfx();
        });
    return tween;
}

void SingleWindowElementAnimation::Start() {
    BuildOnce();
}

// Does nothing while a tween is kept, so Start and InitializeAndRun may both call it. That also
// protects the rest pose: once built, the element stands in its "from" state, and a second build
// would take that state for the place to end at.
void SingleWindowElementAnimation::BuildOnce() {
    if (_tween.IsActive())
        return;
    if (_tweens == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no tween manager; it never animates",
                                gameObject().name());
        return;
    }
    _tween = Build();
    // Without auto-kill turned off, the tween would be gone after its first run and later openings
    // would find nothing to restart. Build may also return an inactive tween, which is left alone.
    if (_tween.IsActive())
        _tween.SetAutoKill(false).Pause();
}

// Needs BuildOnce to have succeeded; with no active tween the call has no effect.
void SingleWindowElementAnimation::Play() {
    if (_tween.IsActive())
        _tween.Restart(true);
}

// The canvas group and the tween are not copied, so a clone looks up the group on its own object
// and builds its own tween.
FadeWindowElementAnimation::FadeWindowElementAnimation(const FadeWindowElementAnimation& other)
    : Cloneable(other)
    , ease(other.ease)
    , duration(other.duration)
    , delay(other.delay) {}

void FadeWindowElementAnimation::DescribeFields(engine::FieldTable<FadeWindowElementAnimation>& fields) {
    DescribeBaseFields(fields);
    fields.Add("ease", &FadeWindowElementAnimation::ease);
    fields.Add("duration", &FadeWindowElementAnimation::duration);
    fields.Add("delay", &FadeWindowElementAnimation::delay);
}

// Fades from 0 to full opacity whatever alpha the group had before. The group is looked up once
// and kept.
Tween FadeWindowElementAnimation::Build() {
    if (!_canvasGroup) {
        if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
            _canvasGroup = engine::Ref<engine::CanvasGroup>(*group);
    }
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no canvas group to fade", gameObject().name());
        return {};
    }
    return Configure(engine::tween::Fade(*_tweens, *group, 1.0f, duration).From(0.0f), ease, delay);
}

// Builds first, so it can be called before Start has run; the later Start then finds the tween
// active and keeps it.
void FadeWindowElementAnimation::InitializeAndRun() {
    BuildOnce();
    Play();
}

LocalMoveWindowElementAnimation::LocalMoveWindowElementAnimation(const LocalMoveWindowElementAnimation& other)
    : Cloneable(other)
    , from(other.from)
    , ease(other.ease)
    , duration(other.duration)
    , delay(other.delay) {}

void LocalMoveWindowElementAnimation::DescribeFields(
    engine::FieldTable<LocalMoveWindowElementAnimation>& fields) {
    DescribeBaseFields(fields);
    fields.Add("from", &LocalMoveWindowElementAnimation::from, "Offset the element moves in from");
    fields.Add("ease", &LocalMoveWindowElementAnimation::ease);
    fields.Add("duration", &LocalMoveWindowElementAnimation::duration);
    fields.Add("delay", &LocalMoveWindowElementAnimation::delay);
}

// The current anchored position is the end point and `from` is an offset to it: at rest (0, 10)
// with `from` (0, -50), the element starts at (0, -40) and moves to (0, 10).
Tween LocalMoveWindowElementAnimation::Build() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' is not a user-interface element; it cannot move",
                                gameObject().name());
        return {};
    }
    const glm::vec2 rest = rect->anchoredPosition();
    return Configure(engine::tween::AnchorPos(*_tweens, *rect, rest, duration).From(rest + from), ease,
                     delay);
}

ScaleWindowElementAnimation::ScaleWindowElementAnimation(const ScaleWindowElementAnimation& other)
    : Cloneable(other)
    , from(other.from)
    , ease(other.ease)
    , duration(other.duration)
    , delay(other.delay) {}

void ScaleWindowElementAnimation::DescribeFields(engine::FieldTable<ScaleWindowElementAnimation>& fields) {
    DescribeBaseFields(fields);
    fields.Add("from", &ScaleWindowElementAnimation::from, "Uniform scale the element grows from");
    fields.Add("ease", &ScaleWindowElementAnimation::ease);
    fields.Add("duration", &ScaleWindowElementAnimation::duration);
    fields.Add("delay", &ScaleWindowElementAnimation::delay);
}

// The end scale is taken from x alone, so the element is expected to be scaled uniformly. With
// `from` 0 and a rest scale of 1, the default OutBack ease grows it slightly past 1 before it
// settles.
Tween ScaleWindowElementAnimation::Build() {
    engine::Transform& own = transform();
    const float rest = own.localScale().x;
    return Configure(engine::tween::Scale(*_tweens, own, rest, duration).From(glm::vec3(from)), ease, delay);
}

void ScaleWindowElementAnimation::InitializeAndRun() {
    BuildOnce();
    Play();
}

template <typename T>
void WindowChildrenElementAnimation::DescribeChildrenFields(engine::FieldTable<T>& fields) {
    DescribeBaseFields(fields);
    fields.Add("globalDelay", &WindowChildrenElementAnimation::globalDelay, "Seconds before the first child");
}

// Inactive children take no index and leave no gap. With `globalDelay` 0.2, `delay` 0.1 and the
// second of three children inactive, the first starts at 0.2 s and the third at 0.3 s.
void WindowChildrenElementAnimation::Play() {
    // The tweens of the play before jump to their ends, so the children are
    // at rest before their rest poses are read again.
    for (Tween& tween : _running) {
        if (tween.IsActive())
            tween.Complete(false);
    }
    _running.clear();
    if (_tweens == nullptr)
        return;
    engine::Transform& container = transform();
    int index = 0;
    for (std::size_t i = 0; i < container.childCount(); ++i) {
        engine::Transform& child = container.GetChild(i);
        if (!child.gameObject().activeSelf())
            continue;
        // The index advances even if the subclass skips the child for lack of a component, so such
        // a child still takes up its turn.
        Play(child, globalDelay, index);
        ++index;
    }
}

// Remembers a tween so that the next play can complete it; inactive ones have nothing to complete.
void WindowChildrenElementAnimation::Keep(Tween tween) {
    if (tween.IsActive())
        _running.push_back(tween);
}

FadeWindowChildrenElementAnimation::FadeWindowChildrenElementAnimation(
    const FadeWindowChildrenElementAnimation& other)
    : Cloneable(other)
    , ease(other.ease)
    , duration(other.duration)
    , delay(other.delay) {}

void FadeWindowChildrenElementAnimation::DescribeFields(
    engine::FieldTable<FadeWindowChildrenElementAnimation>& fields) {
    DescribeChildrenFields(fields);
    fields.Add("ease", &FadeWindowChildrenElementAnimation::ease);
    fields.Add("duration", &FadeWindowChildrenElementAnimation::duration);
    fields.Add("delay", &FadeWindowChildrenElementAnimation::delay, "Seconds between two children");
}

// Children without a canvas group are skipped without a warning. Each child's tween goes through
// Configure, so the optional sound is tied to the start of every child, not once to the whole
// group.
void FadeWindowChildrenElementAnimation::Play(engine::Transform& child, float startDelay, int index) {
    auto* group = child.gameObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr)
        return;
    Keep(Configure(engine::tween::Fade(*_tweens, *group, 1.0f, duration).From(0.0f), ease,
                   delay * static_cast<float>(index) + startDelay));
}

LocalMoveWindowChildrenElementAnimation::LocalMoveWindowChildrenElementAnimation(
    const LocalMoveWindowChildrenElementAnimation& other)
    : Cloneable(other)
    , from(other.from)
    , ease(other.ease)
    , duration(other.duration)
    , delay(other.delay) {}

void LocalMoveWindowChildrenElementAnimation::DescribeFields(
    engine::FieldTable<LocalMoveWindowChildrenElementAnimation>& fields) {
    DescribeChildrenFields(fields);
    fields.Add("from", &LocalMoveWindowChildrenElementAnimation::from, "Offset each child moves in from");
    fields.Add("ease", &LocalMoveWindowChildrenElementAnimation::ease);
    fields.Add("duration", &LocalMoveWindowChildrenElementAnimation::duration);
    fields.Add("delay", &LocalMoveWindowChildrenElementAnimation::delay, "Seconds between two children");
}

// Reads the rest position anew on each play, which is right only because Play has already
// completed the earlier tweens. The offset has z 0, so a child keeps its depth while it moves.
void LocalMoveWindowChildrenElementAnimation::Play(engine::Transform& child, float startDelay, int index) {
    auto* rect = child.gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        return;
    const glm::vec3 rest = rect->anchoredPosition3D();
    Keep(Configure(
        engine::tween::AnchorPos3D(*_tweens, *rect, rest, duration).From(rest + glm::vec3(from, 0.0f)), ease,
        delay * static_cast<float>(index) + startDelay));
}

ScaleWindowChildrenElementAnimation::ScaleWindowChildrenElementAnimation(
    const ScaleWindowChildrenElementAnimation& other)
    : Cloneable(other)
    , from(other.from)
    , ease(other.ease)
    , duration(other.duration)
    , delay(other.delay) {}

void ScaleWindowChildrenElementAnimation::DescribeFields(
    engine::FieldTable<ScaleWindowChildrenElementAnimation>& fields) {
    DescribeChildrenFields(fields);
    fields.Add("from", &ScaleWindowChildrenElementAnimation::from, "Uniform scale each child grows from");
    fields.Add("ease", &ScaleWindowChildrenElementAnimation::ease);
    fields.Add("duration", &ScaleWindowChildrenElementAnimation::duration);
    fields.Add("delay", &ScaleWindowChildrenElementAnimation::delay, "Seconds between two children");
}

// Keeps the full rest vector, so a child resting at (2, 1, 1) returns to exactly that, although it
// starts from the same `from` value on all three axes.
void ScaleWindowChildrenElementAnimation::Play(engine::Transform& child, float startDelay, int index) {
    const glm::vec3 rest = child.localScale();
    Keep(Configure(engine::tween::Scale(*_tweens, child, rest, duration).From(glm::vec3(from)), ease,
                   delay * static_cast<float>(index) + startDelay));
}

} // namespace Ostrel
