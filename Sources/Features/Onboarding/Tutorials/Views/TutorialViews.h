// Pieces of a tutorial's UI: a label raised over its canvas while shown, a
// part shown for one input device only, and a fade while certain windows are on top.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Onboarding/Tutorials/Interfaces/IOnboardingUI.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyCurrentWindowListener.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace engine {
class CanvasGroup;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class SmartReference;

// Drawn one sorting order above its canvas while shown.
class TutorialLabel final : public engine::Cloneable<TutorialLabel, engine::Behaviour>, public IOnboardingUI {
public:
    TutorialLabel() = default;
    TutorialLabel(const TutorialLabel& other)
        : Cloneable(other)
        , IOnboardingUI(other)
        , order(other.order) {}

    bool IsEnabled() override;
    void OnShow() override;
    void OnHide() override;
    static void DescribeFields(engine::FieldTable<TutorialLabel>& fields);

    int order = 0;
};

// Shows its canvas group only when `target` is All or the run's input device.
class TutorialInputTargetEnabler final
    : public engine::Cloneable<TutorialInputTargetEnabler, engine::Behaviour> {
public:
    TutorialInputTargetEnabler() = default;
    TutorialInputTargetEnabler(const TutorialInputTargetEnabler& other)
        : Cloneable(other)
        , target(other.target) {}

    static void DescribeFields(engine::FieldTable<TutorialInputTargetEnabler>& fields);

    TutorialInputTarget target = TutorialInputTarget::All;

protected:
    void OnEnable() override;
};

// Fades the tutorial's UI out while one of `hidingWindows` is the current
// window and back in (after a pause) when another window, or none, is.
class TutorialVisibilityView final : public engine::Cloneable<TutorialVisibilityView, engine::Behaviour>,
                                     public IAnyCurrentWindowListener,
                                     public engine::IInjectable {
public:
    static constexpr float kFadeSeconds = 0.3f;

    TutorialVisibilityView() = default;
    TutorialVisibilityView(const TutorialVisibilityView& other)
        : Cloneable(other)
        , IAnyCurrentWindowListener(other)
        , engine::IInjectable(other)
        , canvasGroup(other.canvasGroup)
        , hidingWindows(other.hidingWindows) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, engine::tween::TweenManager* tweens);
    void OnAnyCurrentWindow(UiEntity* entity) override;
    void OnAnyCurrentWindowRemoved(UiEntity* entity);
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<TutorialVisibilityView>& fields);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<std::shared_ptr<SmartReference>> hidingWindows;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { _listener.Destroy(); }

private:
    void FadeIn();
    void FadeOut();

    Contexts* _contexts = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    ListenerEntity<UiEntity> _listener;
    bool _hadCurrentWindow = false;
};

} // namespace Ostrel
