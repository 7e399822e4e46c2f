/*
 * Drives a covering animation forwards to hide the screen and backwards to reveal it, steered by
 * the loading tasks count. Injection registers two listeners, and Start builds one reusable
 * sequence that every later show and hide plays. A positive count starts the cover; its completion
 * raises the loading screen flag in the meta context, and the event for completed queued actions
 * then allows closing. Update polls the conditions for closing each frame, because the minimum
 * show time passes without any event. The flag falls again only when the sequence is back at its
 * start or a new show interrupts the uncovering.
 */
#include "Sources/Features/Ui/Loading/Views/LoadingTransitionEffectWidget.h"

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
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Render/Material.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"

#include <glm/gtc/quaternion.hpp>

namespace Ostrel {

// Copies the settings only. Contexts, listeners, sequence, material and show state keep their
// defaults, so a clone needs its own Init and Start. A new setting has to be added to this list,
// or clones silently fall back to its default.
LoadingTransitionEffectWidget::LoadingTransitionEffectWidget(const LoadingTransitionEffectWidget& other)
    : Cloneable(other)
    , IAnyLoadingTasksCountListener(other)
    , IAnyLoadingScreenQueuedActionsCompletedListener(other)
    , engine::IInjectable(other)
    , image(other.image)
    , globalRectTransform(other.globalRectTransform)
    , globalCanvas(other.globalCanvas)
    , disableResetOnStart(other.disableResetOnStart)
    , fadeInShapeAnimDuration(other.fadeInShapeAnimDuration)
    , fadeInFromScale(other.fadeInFromScale)
    , fadeInScaleEase(other.fadeInScaleEase)
    , fadeInAlphaDuration(other.fadeInAlphaDuration)
    , fadeInFromRotation(other.fadeInFromRotation)
    , fadeInRotationEase(other.fadeInRotationEase)
    , fadeInArtOffset(other.fadeInArtOffset)
    , fadeInArtDuration(other.fadeInArtDuration)
    , fadeInArtEase(other.fadeInArtEase)
    , minimumShowTime(other.minimumShowTime) {}

void LoadingTransitionEffectWidget::DescribeFields(
    engine::FieldTable<LoadingTransitionEffectWidget>& fields) {
    using Self = LoadingTransitionEffectWidget;
    fields.Add("image", &Self::image, "The image whose material carries the transition");
    fields.Add("globalRectTransform", &Self::globalRectTransform, "The shape that scales and turns in");
    fields.Add("globalCanvas", &Self::globalCanvas, "Fades the screen and blocks input while shown");
    fields.Add("disableResetOnStart", &Self::disableResetOnStart, "Start covered and uncover at once");
    fields.Add("fadeInShapeAnimDuration", &Self::fadeInShapeAnimDuration);
    fields.Add("fadeInFromScale", &Self::fadeInFromScale);
    fields.Add("fadeInScaleEase", &Self::fadeInScaleEase);
    fields.Add("fadeInAlphaDuration", &Self::fadeInAlphaDuration);
    fields.Add("fadeInFromRotation", &Self::fadeInFromRotation, "Degrees about the screen normal");
    fields.Add("fadeInRotationEase", &Self::fadeInRotationEase);
    fields.Add("fadeInArtOffset", &Self::fadeInArtOffset);
    fields.Add("fadeInArtDuration", &Self::fadeInArtDuration);
    fields.Add("fadeInArtEase", &Self::fadeInArtEase);
    fields.Add("minimumShowTime", &Self::minimumShowTime, "Seconds of unscaled time the screen stays shown");
}

void LoadingTransitionEffectWidget::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<engine::tween::TweenManager>());
}

// Each listener entity lives in the context whose event it receives: the count in ui, the queued
// actions in meta. The casts pick the matching interface base of this widget. Both must be undone
// in OnDestroy.
void LoadingTransitionEffectWidget::Init(Contexts& contexts, engine::tween::TweenManager& tweens) {
    _contexts = &contexts;
    _tweens = &tweens;
    _countListener.Create(contexts.ui())
        .AddAnyLoadingTasksCountListener(static_cast<IAnyLoadingTasksCountListener*>(this));
    _queueListener.Create(contexts.meta())
        .AddAnyLoadingScreenQueuedActionsCompletedListener(
            static_cast<IAnyLoadingScreenQueuedActionsCompletedListener*>(this));
}

void LoadingTransitionEffectWidget::Start() {
    // Only this widget's shader value changes.
    if (engine::Image* target = image.Get()) {
        _material = target->material() ? std::make_shared<engine::Material>(*target->material())
                                       : std::make_shared<engine::Material>();
        target->SetMaterial(_material);
    }
    // Has to follow the material copy, since the sequence binds its transition tween to _material
    // and leaves that tween out when there is none.
    BuildSequence();
    // A count that arrived between Init and Start may have marked the widget as shown while no
    // sequence existed. Clearing the mark lets the replay of the count below start a proper cover.
    _isShown = false;
    if (disableResetOnStart)
        _sequence.Complete();
    else
        SetBlocking(false); // already at its start: no rewind will report the uncovered screen
    // From the completed state this plays the uncovering; otherwise the sequence already stands at
    // its start.
    _sequence.PlayBackwards();
    // The listener reports changes, so a count set before this point is replayed by hand. A
    // positive one covers the screen at once; 0 only schedules a close, which Update ignores while
    // nothing is shown.
    if (_contexts != nullptr && _contexts->ui().hasLoadingTasksCount())
        OnAnyLoadingTasksCount(_contexts->ui().loadingTasksCountEntity(),
                               _contexts->ui().loadingTasksCount().value);
}

void LoadingTransitionEffectWidget::BuildSequence() {
    if (_tweens == nullptr)
        return;
    engine::tween::Sequence sequence = _tweens->CreateSequence();
    if (engine::RectTransform* shape = globalRectTransform.Get()) {
        engine::Transform& transform = shape->transform();
        // The start pose is set before the tweens are made, as they name only their end values:
        // scale 8 to 1 and rotation 80 to 0 degrees by default.
        transform.SetLocalScale(glm::vec3(fadeInFromScale));
        transform.SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, fadeInFromRotation))));
        sequence.Insert(0.0f, engine::tween::Scale(*_tweens, transform, 1.0f, fadeInShapeAnimDuration)
                                  .SetEase(fadeInScaleEase));
        sequence.Insert(
            0.0f, engine::tween::LocalRotate(*_tweens, transform, glm::vec3(0.0f), fadeInShapeAnimDuration)
                      .SetEase(fadeInRotationEase));
    }
    if (engine::CanvasGroup* group = globalCanvas.Get()) {
        group->alpha = 0.0f;
        sequence.Insert(0.0f, engine::tween::Fade(*_tweens, *group, 1.0f, fadeInAlphaDuration)
                                  .From(0.0f)
                                  .SetEase(fadeInArtEase));
    }
    if (_material) {
        _material->SetFloat(kTransitionProperty, 0.0f);
        // The tween holds the material weakly, so the widget stays its owner and a late tick after
        // its release does nothing.
        std::weak_ptr<engine::Material> weak = _material;
        sequence.Insert(fadeInArtOffset, _tweens->To<float>(
                                             [weak] {
                                                 auto material = weak.lock();
                                                 return material ? material->GetFloat(kTransitionProperty)
                                                                 : 0.0f;
                                             },
                                             [weak](float value) {
                                                 if (auto material = weak.lock())
                                                     material->SetFloat(kTransitionProperty, value);
                                             },
                                             1.0f, fadeInArtDuration));
    }
    sequence.OnPlay([this] { SetBlocking(true); });
    // The flag goes up only when the cover is complete, so work waiting for it never runs behind a
    // half-covered screen.
    sequence.OnComplete([this] {
        SetBlocking(true);
        if (_contexts != nullptr)
            _contexts->meta().isLoadingScreenVisible(true);
    });
    // Reached when the sequence has played back to its start: the flag falls and input passes
    // through again.
    sequence.OnRewind([this] {
        if (_contexts != nullptr)
            _contexts->meta().isLoadingScreenVisible(false);
        SetBlocking(false);
    });
    // Auto-kill is off because the same sequence is restarted and reversed for every show. The
    // link ties it to the object, since the callbacks hold a bare pointer to this widget.
    sequence.SetUpdate(engine::tween::UpdateType::Unscaled).SetAutoKill(false).SetLink(gameObject());
    sequence.Pause();
    _sequence = sequence;
}

// Leaves the alpha alone, which belongs to the sequence.
void LoadingTransitionEffectWidget::SetBlocking(bool blocking) {
    if (engine::CanvasGroup* group = globalCanvas.Get()) {
        group->interactable = blocking;
        group->blocksRaycasts = blocking;
    }
}

void LoadingTransitionEffectWidget::FadeIn() {
    // A show that interrupts the uncovering restarts from the start without
    // ever reaching it backwards: the screen is no longer covered, and the
    // flag must be added afresh on completion for the screen's queue to run.
    if (_contexts != nullptr && _contexts->meta().isLoadingScreenVisible())
        _contexts->meta().isLoadingScreenVisible(false);
    _showTimer = 0.0f;
    _closeScheduled = false;
    _isShown = true;
    // Forgets the completion of an earlier show, so each cover waits for its own queued actions
    // before it can close.
    _loadingActionsCompleted = false;
    _sequence.Restart();
}

void LoadingTransitionEffectWidget::FadeOut() {
    // Cleared as the uncovering begins, not when it ends, so a task that arrives meanwhile can
    // start a new cover.
    _isShown = false;
    _sequence.PlayBackwards();
}

// A count going from 1 to 2 while shown changes nothing here. At 0 a close is only scheduled, and
// if the count rises again before it happens, IsReady holds it back.
void LoadingTransitionEffectWidget::OnAnyLoadingTasksCount(UiEntity* /*entity*/, int value) {
    if (value <= 0)
        _closeScheduled = true;
    else if (!_isShown)
        FadeIn();
}

void LoadingTransitionEffectWidget::OnAnyLoadingScreenQueuedActionsCompleted(MetaEntity* /*entity*/) {
    _loadingActionsCompleted = true;
    _closeScheduled = true;
}

// All three conditions must hold at once. With the default minimum of 0.25 s, a timer at 0.3 s and
// no pending tasks still keep the screen covered until the queued actions are reported complete.
// The timer starts with FadeIn, so it includes the covering animation. A missing count reads as 0.
bool LoadingTransitionEffectWidget::IsReady() const {
    const int pending = _contexts != nullptr && _contexts->ui().hasLoadingTasksCount()
                            ? _contexts->ui().loadingTasksCount().value
                            : 0;
    return _loadingActionsCompleted && _showTimer >= minimumShowTime && pending == 0;
}

void LoadingTransitionEffectWidget::Update() {
    if (!_isShown)
        return;
    // Unscaled: at time scale 0 a scaled timer would never reach the minimum.
    _showTimer += runtime().time().unscaledDeltaTime();
    if (_closeScheduled && IsReady()) {
        FadeOut();
        _closeScheduled = false;
    }
}

// The listener entities live in the contexts, not in this object, so they are removed here to stop
// events from reaching a destroyed widget.
void LoadingTransitionEffectWidget::OnDestroy() {
    _countListener.Destroy();
    _queueListener.Destroy();
}

} // namespace Ostrel
