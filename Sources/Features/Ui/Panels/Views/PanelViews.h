// The views that make the main-menu panels visible: panels and their
// cameras slide with the scroll position, the tab bar lays its tabs out
// around the current panel, buttons ask for a panel.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Ease.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyCurrentPanelListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyWindowStackListener.h"

#include <memory>
#include <vector>

class Contexts;
class UiEntity;

namespace engine {
class Camera;
class RectTransform;
class Screen;
class Time;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

struct UiConfig;
class SmartReference;
class ScalableContainer;
class ButtonWrapper;

// Moves `current` towards `target` by the panels' smoothing: at once while
// the time scale is 0, else by panelScrollLerpSpeed x delta, kept within [0, 1].
float FollowPanelScroll(float current, float target, const UiConfig& config, const engine::Time& time);

// Slides its panel: panel i sits one panel width (the screen's width in
// canvas units plus a margin each side) times (i - scroll position) across.
class PanelView final : public engine::Cloneable<PanelView, engine::Behaviour>,
                        public engine::IInjectable,
                        public IUiObjectEntity {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(const UiConfig& uiConfig, const engine::Screen& screen);
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override;

    static float TargetX(const UiConfig& config, const engine::Screen& screen, float scrollPosition,
                         int index);

protected:
    void Update() override;

private:
    const UiConfig* _uiConfig = nullptr;
    const engine::Screen* _screen = nullptr;
    Contexts* _contexts = nullptr;
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
};

// A camera that shows its panel's share of the screen as the panels slide.
class PanelCamera final : public engine::Cloneable<PanelCamera, engine::Behaviour>,
                          public engine::IInjectable {
public:
    static constexpr float kOffsetFor9X16 = 0.3f;
    static constexpr float kOffsetFor16X9 = 0.1f;

    std::shared_ptr<SmartReference> panelRef;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const UiConfig& uiConfig, const engine::Screen& screen);
    // From 0.3 at 9:16 (and narrower) down to 0.1 at 16:9 and wider.
    static float OffsetScale(float aspect);

    static void DescribeFields(engine::FieldTable<PanelCamera>& fields);

protected:
    void Update() override;

private:
    Contexts* _contexts = nullptr;
    const UiConfig* _uiConfig = nullptr;
    const engine::Screen* _screen = nullptr;
    UiEntity* _panel = nullptr;
    int _panelCreationIndex = -1;
};

// The tab bar: the current panel's tab is activeButtonWeight times as wide
// as the others, a highlight slides under the tabs with the scroll position,
// and the bar hides while a full-screen window is open.
class PanelButtonsContainer final : public engine::Cloneable<PanelButtonsContainer, engine::Behaviour>,
                                    public engine::IInjectable,
                                    public IAnyCurrentPanelListener,
                                    public IAnyWindowStackListener {
public:
    PanelButtonsContainer() = default;
    PanelButtonsContainer(const PanelButtonsContainer& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyCurrentPanelListener(other)
        , IAnyWindowStackListener(other)
        , activeButtonWeight(other.activeButtonWeight)
        , scaleDuration(other.scaleDuration)
        , scaleEase(other.scaleEase)
        , activeButtonBg(other.activeButtonBg) {}
    PanelButtonsContainer& operator=(const PanelButtonsContainer&) = delete;

    float activeButtonWeight = 1.6f;
    float scaleDuration = 0.4f;
    engine::tween::Ease scaleEase = engine::tween::Ease::InOutSine;
    engine::Ref<engine::RectTransform> activeButtonBg;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, const UiConfig& uiConfig, engine::tween::TweenManager& tweens);
    void UpdateButtons(bool instant);
    void OnAnyCurrentPanel(UiEntity* entity) override;
    void OnAnyWindowStack(UiEntity* entity, const std::shared_ptr<std::vector<UiEntity*>>& value) override;

    float activeButtonBgMaxPos() const { return _activeButtonBgMaxPos; }
    float HighlightTarget(float scrollPosition) const;
    bool hidden() const { return _hidden; }

    static void DescribeFields(engine::FieldTable<PanelButtonsContainer>& fields);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Its direct children but the highlight, in child order: tab i is the tab of panel i.
    void CollectTabs();
    void SetHidden(bool hidden);

    Contexts* _contexts = nullptr;
    const UiConfig* _uiConfig = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    std::vector<engine::Ref<engine::RectTransform>> _buttons;
    engine::Ref<ScalableContainer> _scalableContainer;
    bool _hidden = false;
    float _activeButtonBgMaxPos = 0.0f;
    ListenerEntity<UiEntity> _listener;
};

// Asks for its panel on submit, unless the panel is locked.
class PanelRequestButton final : public engine::Cloneable<PanelRequestButton, engine::Behaviour>,
                                 public engine::IInjectable {
public:
    std::shared_ptr<SmartReference> panelRef;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);

    static void DescribeFields(engine::FieldTable<PanelRequestButton>& fields);

protected:
    void OnDestroy() override;

private:
    void Request();

    Contexts* _contexts = nullptr;
    engine::Ref<ButtonWrapper> _button;
};

} // namespace Ostrel
