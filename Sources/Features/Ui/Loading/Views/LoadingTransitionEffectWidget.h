#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadingScreenQueuedActionsCompletedListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadingTasksCountListener.h"

#include <memory>

class Contexts;
class MetaEntity;
class UiEntity;

namespace engine {
class CanvasGroup;
class Image;
class Material;
class RectTransform;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

// The full-screen transition that covers the screen while loading tasks run.
// It covers when the count rises above 0 and uncovers once the count is back
// at 0, the loading screen's queued actions have run and the minimum show
// time has passed. That time runs on unscaled time, so a paused game (time
// scale 0) still uncovers.
class LoadingTransitionEffectWidget
    : public engine::Cloneable<LoadingTransitionEffectWidget, engine::Behaviour>,
      public IAnyLoadingTasksCountListener,
      public IAnyLoadingScreenQueuedActionsCompletedListener,
      public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "LoadingTransitionEffectWidget";
    static constexpr std::string_view kTransitionProperty = "_Transition";

    LoadingTransitionEffectWidget() = default;
    LoadingTransitionEffectWidget(const LoadingTransitionEffectWidget& other);
    LoadingTransitionEffectWidget& operator=(const LoadingTransitionEffectWidget&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, engine::tween::TweenManager& tweens);

    void FadeIn();
    void FadeOut();
    void RequestFadeOut() { _closeScheduled = true; }

    void OnAnyLoadingTasksCount(UiEntity* entity, int value) override;
    void OnAnyLoadingScreenQueuedActionsCompleted(MetaEntity* entity) override;

    bool isShown() const { return _isShown; }
    float showTimer() const { return _showTimer; }
    // The widget's own copy of the image's material.
    const std::shared_ptr<engine::Material>& material() const { return _material; }

    static void DescribeFields(engine::FieldTable<LoadingTransitionEffectWidget>& fields);

    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> globalRectTransform;
    engine::Ref<engine::CanvasGroup> globalCanvas;
    bool disableResetOnStart = false;
    float fadeInShapeAnimDuration = 0.4f;
    float fadeInFromScale = 8.0f;
    engine::tween::Ease fadeInScaleEase = engine::tween::Ease::OutQuint;
    float fadeInAlphaDuration = 0.1f;
    float fadeInFromRotation = 80.0f;
    engine::tween::Ease fadeInRotationEase = engine::tween::Ease::OutQuint;
    float fadeInArtOffset = 0.2f;
    float fadeInArtDuration = 0.25f;
    engine::tween::Ease fadeInArtEase = engine::tween::Ease::Linear;
    float minimumShowTime = 0.25f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildSequence();
    void SetBlocking(bool blocking);
    bool IsReady() const;

    Contexts* _contexts = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    ListenerEntity<UiEntity> _countListener;
    ListenerEntity<MetaEntity> _queueListener;
    engine::tween::Tween _sequence;
    std::shared_ptr<engine::Material> _material;
    float _showTimer = 0.0f;
    bool _closeScheduled = false;
    bool _isShown = false;
    bool _loadingActionsCompleted = false;
};

} // namespace Ostrel
