#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"

class Contexts;

namespace engine {
class CanvasGroup;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

// The start-up view: fades its logos out on its own timer and, once start-up is
// done and the first state's loading has ended, fades the loading screen out
// and removes itself.
class BootLoadingScreenView : public engine::Cloneable<BootLoadingScreenView, engine::Behaviour>,
                              public engine::IInjectable {
public:
    engine::Ref<engine::CanvasGroup> logosCanvas;
    engine::Ref<engine::CanvasGroup> loadingCanvas;
    float logosFadeDuration = 0.5f;
    float logosFadeDelay = 1.25f;
    engine::tween::Ease logosFadeEase = engine::tween::Ease::Linear;
    float loadingFadeDuration = 0.5f;
    float loadingFadeDelay = 0.5f;
    engine::tween::Ease loadingFadeEase = engine::tween::Ease::Linear;

    static void DescribeFields(engine::FieldTable<BootLoadingScreenView>& fields);

    void Inject(engine::InjectContext& context) override;
    void OnBootDone();

protected:
    void Awake() override;

private:
    engine::Task<> OnBootDoneCoroutine();
    void FadeOutAndDestroy();
    void Fade(engine::CanvasGroup& canvas, float duration, float delay, engine::tween::Ease ease,
              bool destroyAfter);

    Contexts* _contexts = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
};

} // namespace Ostrel
