/*
 * Runs the two fades of the start-up view. Awake starts the logo fade and subscribes to BootDone;
 * that signal starts a coroutine which waits for loading to end and then fades the loading canvas.
 * Both fades go through Fade, and only the second one destroys the object. Inject has to come
 * before Awake, because Fade uses _tweens without a check.
 */
#include "Sources/Features/BootLoadingScreen/Views/BootLoadingScreenView.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/EaseNames.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/BootStrapper.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

void BootLoadingScreenView::DescribeFields(engine::FieldTable<BootLoadingScreenView>& fields) {
    fields.Add("logosCanvas", &BootLoadingScreenView::logosCanvas);
    fields.Add("loadingCanvas", &BootLoadingScreenView::loadingCanvas);
    fields.Add("logosFadeDuration", &BootLoadingScreenView::logosFadeDuration);
    fields.Add("logosFadeDelay", &BootLoadingScreenView::logosFadeDelay);
    fields.Add("logosFadeEase", &BootLoadingScreenView::logosFadeEase);
    fields.Add("loadingFadeDuration", &BootLoadingScreenView::loadingFadeDuration);
    fields.Add("loadingFadeDelay", &BootLoadingScreenView::loadingFadeDelay);
    fields.Add("loadingFadeEase", &BootLoadingScreenView::loadingFadeEase);
}

void BootLoadingScreenView::Inject(engine::InjectContext& context) {
    _contexts = &context.Resolve<Contexts>();
    _tweens = &context.Resolve<engine::tween::TweenManager>();
}

void BootLoadingScreenView::Awake() {
    // Bound to this view: once it is destroyed, BootDone no longer reaches it.
    BootStrapper::BootDone().Connect(*this, [this] { OnBootDone(); });
    // With the default delay of 1.25 and duration of 0.5, the logos are gone 1.75 seconds after
    // the tween starts, whether or not start-up is done.
    if (engine::CanvasGroup* logos = logosCanvas.Get())
        Fade(*logos, logosFadeDuration, logosFadeDelay, logosFadeEase, false);
}

void BootLoadingScreenView::OnBootDone() {
    runtime().StartRoutine(*this, OnBootDoneCoroutine());
}

// The waits run strictly in sequence, and a condition that has passed is not checked again. The
// game state comes first because the loading flags say little before a state is set: they could
// all be absent simply because nothing has begun.
engine::Task<> BootLoadingScreenView::OnBootDoneCoroutine() {
    MetaContext& meta = _contexts->meta();
    InputContext& input = _contexts->input();
    engine::Runtime& engineRuntime = runtime();
    // A missing game state counts as None, so gameState() is read only when it exists.
    co_await engineRuntime.WaitWhile(
        [&meta] { return !meta.hasGameState() || meta.gameState().current == GameState::None; });
    co_await engineRuntime.WaitWhile([&input] { return input.hasSagaMapLoading(); });
    co_await engineRuntime.WaitWhile([&input] { return input.hasLevelLoading(); });
    co_await engineRuntime.WaitWhile([&meta] { return meta.isLoadingScreenVisible(); });
    FadeOutAndDestroy();
}

// Without a loading canvas there is no tween whose completion could remove the object, so it is
// destroyed at once. With the defaults, removal comes 0.5 + 0.5 = 1 second after this call.
void BootLoadingScreenView::FadeOutAndDestroy() {
    if (engine::CanvasGroup* loading = loadingCanvas.Get())
        Fade(*loading, loadingFadeDuration, loadingFadeDelay, loadingFadeEase, true);
    else
        runtime().Destroy(gameObject());
}

void BootLoadingScreenView::Fade(engine::CanvasGroup& canvas, float duration, float delay,
                                 engine::tween::Ease ease, bool destroyAfter) {
    // Both callbacks hold a Ref instead of a pointer, so a canvas that disappears during the fade
    // reads as 0 and its writes are dropped.
    engine::Ref<engine::CanvasGroup> target(&canvas);
    engine::tween::Tween tween = _tweens->To([target] { return target ? target->alpha : 0.0f; },
                                             [target](float alpha) {
                                                 if (engine::CanvasGroup* group = target.Get())
                                                     group->alpha = alpha;
                                             },
                                             0.0f, duration);
    // Linked to the view: a view destroyed meanwhile is never called back.
    tween.SetDelay(delay).SetEase(ease).SetLink(*this);
    // Destroying on completion keeps the object alive until the delay and the whole fade have run.
    if (destroyAfter)
        tween.OnComplete([this] { runtime().Destroy(gameObject()); });
}

} // namespace Ostrel
