/*
 * Moves the main-menu panels, their cameras and the tab bar's highlight after one horizontal
 * scroll position in the ui context, counted in panels. Their Update methods turn it into a target
 * of their own and approach it through FollowPanelScroll, so they share one speed setting. The tab
 * bar also listens for changes of the current panel, which resize its tabs, and of the window
 * stack, which fade it. Control goes the other way in PanelRequestButton, where a press becomes a
 * request entity in the input context. Init has to run before any of them takes effect.
 */
#include "Sources/Features/Ui/Panels/Views/PanelViews.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/EaseNames.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Config/UiConfigOrDefaults.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"
#include "Sources/Features/Ui/Utils/ScreenRatio.h"
#include "Sources/Features/Ui/Widgets/ScalableContainer.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <algorithm>
#include <cmath>

namespace Ostrel {

// Covers a share of the remaining distance per call, so the motion slows as it nears the target.
// With speed 10 and a frame of 0.02 s the share is 0.2: from 0 toward 100 the value goes to 20,
// then 36. The clamp stops a long frame from passing the target. At time scale zero the value
// jumps to the target instead of easing.
float FollowPanelScroll(float current, float target, const UiConfig& config, const engine::Time& time) {
    if (time.timeScale() == 0.0f)
        return target;
    const float k = engine::math::Clamp(config.panelScrollLerpSpeed * time.deltaTime(), 0.0f, 1.0f);
    return current + (target - current) * k;
}

void PanelView::Inject(engine::InjectContext& context) {
    Init(UiConfigOrDefaults(context), context.Resolve<engine::Screen>());
}

void PanelView::Init(const UiConfig& uiConfig, const engine::Screen& screen) {
    _uiConfig = &uiConfig;
    _screen = &screen;
}

void PanelView::OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) {
    _contexts = &contexts;
    _entity = uoe.entity();
    _entityCreationIndex = _entity != nullptr ? _entity->creationIndex() : -1;
}

void PanelView::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {
    _entity = nullptr;
    _entityCreationIndex = -1;
}

// One panel is as wide as the visible area at panelBaseHeight plus a margin on both sides. With
// aspect 0.5, height 20 and margin 1 that is 12, so panel 1 stands at 12 for scroll position 0, at
// 0 for position 1 and at -6 for 1.5.
float PanelView::TargetX(const UiConfig& config, const engine::Screen& screen, float scrollPosition,
                         int index) {
    const float panelWidth = ScreenAspect(screen) * config.panelBaseHeight + 2.0f * config.panelMargin;
    return panelWidth * -(scrollPosition - static_cast<float>(index));
}

void PanelView::Update() {
    // The screen needs no test of its own, since Init stores it together with the config. The
    // creation index rejects a pointer that now stands for a different entity.
    if (_uiConfig == nullptr || _contexts == nullptr || _entity == nullptr || !_entity->isEnabled() ||
        _entity->creationIndex() != _entityCreationIndex || !_entity->hasIndex())
        return;
    UiContext& ui = _contexts->ui();
    if (!ui.hasPanelHorizontalScrollPosition())
        return;
    const float target =
        TargetX(*_uiConfig, *_screen, ui.panelHorizontalScrollPosition().value, _entity->index().value);
    // Only x follows the scroll; y and z are written back as they were read.
    glm::vec3 position = transform().localPosition();
    position.x = FollowPanelScroll(position.x, target, *_uiConfig, runtime().time());
    transform().SetLocalPosition(position);
}

void PanelCamera::DescribeFields(engine::FieldTable<PanelCamera>& fields) {
    fields.Add("panelRef", &PanelCamera::panelRef, "The panel this camera shows");
}

void PanelCamera::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), UiConfigOrDefaults(context), context.Resolve<engine::Screen>());
}

void PanelCamera::Init(Contexts& contexts, const UiConfig& uiConfig, const engine::Screen& screen) {
    _contexts = &contexts;
    _uiConfig = &uiConfig;
    _screen = &screen;
}

// Blends linearly between the two offsets as the aspect goes from 9:16 to 16:9, and holds the end
// value outside that range. A square screen has aspect 1 and lies (1 - 0.5625) / 1.2153 = 0.36 of
// the way.
float PanelCamera::OffsetScale(float aspect) {
    constexpr float kNarrow = 9.0f / 16.0f;
    constexpr float kSpan = 16.0f / 9.0f - kNarrow;
    if (aspect < kNarrow)
        return kOffsetFor9X16;
    return kOffsetFor9X16 - (kOffsetFor9X16 - kOffsetFor16X9) * std::min((aspect - kNarrow) / kSpan, 1.0f);
}

void PanelCamera::Update() {
    if (_contexts == nullptr)
        return;
    UiContext& ui = _contexts->ui();
    if (!ui.hasPanelHorizontalScrollPosition() || ui.currentPanelEntity() == nullptr)
        return;
    // The panel is looked up here and not once at start, so one that appears late or is replaced
    // is still found. While the reference leads to no entity, the search repeats each frame.
    if (_panel == nullptr || !_panel->isEnabled() || _panel->creationIndex() != _panelCreationIndex) {
        _panel = panelRef ? ContextsExtensions::GetEntityWithSmartReference(ui, panelRef) : nullptr;
        _panelCreationIndex = _panel != nullptr ? _panel->creationIndex() : -1;
    }
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (_panel == nullptr || !_panel->hasIndex() || camera == nullptr)
        return;
    const float s = OffsetScale(ScreenAspect(*_screen));
    // The signed distance from this panel, stretched by the aspect-dependent scale. With s at
    // zero, scroll position 2.25 gives panel 2 a p of 0.25, so left 0 and width 0.75; panel 3 gets
    // -0.75, so left 0.75 and width 1.
    const float p =
        (ui.panelHorizontalScrollPosition().value - static_cast<float>(_panel->index().value)) * (1.0f + s);
    const float leftTarget = engine::math::Clamp(-p, 0.0f, 1.0f);
    const float widthTarget = engine::math::Clamp(1.0f - p, 0.0f, 1.0f);
    const engine::Time& time = runtime().time();
    camera->rect.x = FollowPanelScroll(camera->rect.x, leftTarget, *_uiConfig, time);
    camera->rect.width = FollowPanelScroll(camera->rect.width, widthTarget, *_uiConfig, time);
    const float threshold = _uiConfig->panelCameraCullingTreshold;
    // Tests the eased rectangle and not its targets, so a camera stays on until its view has
    // really slid out. Update does not depend on the camera being enabled, which lets this line
    // switch it on again.
    camera->SetEnabled(camera->rect.x < 1.0f - threshold && camera->rect.width > threshold);
}

void PanelButtonsContainer::DescribeFields(engine::FieldTable<PanelButtonsContainer>& fields) {
    fields.Add("activeButtonWeight", &PanelButtonsContainer::activeButtonWeight,
               "How many times wider the current panel's tab is");
    fields.Add("scaleDuration", &PanelButtonsContainer::scaleDuration);
    fields.Add("scaleEase", &PanelButtonsContainer::scaleEase);
    fields.Add("activeButtonBg", &PanelButtonsContainer::activeButtonBg,
               "The sliding highlight, a child of the bar");
}

void PanelButtonsContainer::Awake() {
    CollectTabs();
    _hidden = false;
    _scalableContainer = gameObject().GetComponent<ScalableContainer>();
}

// The order of the children becomes the order of the tabs, and UpdateButtons compares a tab's
// place in this list with the panel index, so the two must agree. The highlight has to stay out,
// or it would count as a tab and take up width.
void PanelButtonsContainer::CollectTabs() {
    const engine::RectTransform* highlight = activeButtonBg.Get();
    _buttons.clear();
    for (engine::Transform* child : transform().children()) {
        auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
        if (rect != nullptr && rect != highlight)
            _buttons.emplace_back(rect);
    }
}

void PanelButtonsContainer::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), UiConfigOrDefaults(context),
         context.Resolve<engine::tween::TweenManager>());
}

void PanelButtonsContainer::Init(Contexts& contexts, const UiConfig& uiConfig,
                                 engine::tween::TweenManager& tweens) {
    _contexts = &contexts;
    _uiConfig = &uiConfig;
    _tweens = &tweens;
    // The highlight may have been named after the object woke.
    CollectTabs();
    // With the panels switched off there are no listeners, so panel and window changes never reach
    // the bar. Update tests the same flag.
    if (!uiConfig.useMainMenuPanels)
        return;
    UiEntity& listener = _listener.Create(contexts.ui());
    listener.AddAnyCurrentPanelListener(static_cast<IAnyCurrentPanelListener*>(this));
    listener.AddAnyWindowStackListener(static_cast<IAnyWindowStackListener*>(this));
}

// The listener goes first, so no later event can start new tweens on the tabs. Killing the running
// ones keeps them from writing to objects that are about to go.
void PanelButtonsContainer::OnDestroy() {
    _listener.Destroy();
    if (_tweens != nullptr) {
        for (const auto& button : _buttons)
            if (engine::RectTransform* rect = button.Get())
                _tweens->Kill(rect);
        if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
            _tweens->Kill(group);
    }
}

// Relies on the range stored by the last UpdateButtons call. With four panels and a range of 399,
// scroll position 2 gives 2 / 4 * 399 = 199.5. A panel count of zero or less gives 0 and avoids
// the division.
float PanelButtonsContainer::HighlightTarget(float scrollPosition) const {
    if (_uiConfig == nullptr || _uiConfig->panelCount <= 0)
        return 0.0f;
    return scrollPosition / static_cast<float>(_uiConfig->panelCount) * _activeButtonBgMaxPos;
}

void PanelButtonsContainer::Update() {
    // Init sets both pointers together, so testing _contexts also covers _uiConfig.
    if (_contexts == nullptr || !_uiConfig->useMainMenuPanels)
        return;
    MetaContext& meta = _contexts->meta();
    UiContext& ui = _contexts->ui();
    if (!meta.hasGameState() || meta.gameState().current != GameState::MainMenu ||
        !ui.hasPanelHorizontalScrollPosition())
        return;
    engine::RectTransform* highlight = activeButtonBg.Get();
    if (highlight == nullptr)
        return;
    glm::vec2 position = highlight->anchoredPosition();
    position.x = FollowPanelScroll(position.x, HighlightTarget(ui.panelHorizontalScrollPosition().value),
                                   *_uiConfig, runtime().time());
    highlight->SetAnchoredPosition(position);
}

// Lays the tabs side by side from the left, at once or through tweens, and then updates the
// highlight's width and range. The container is updated first because the bar's width is read
// after it.
void PanelButtonsContainer::UpdateButtons(bool instant) {
    if (ScalableContainer* container = _scalableContainer.Get())
        container->UpdateContainer();
    auto* bar = gameObject().GetComponent<engine::RectTransform>();
    if (bar == nullptr || _buttons.empty())
        return;
    // Without a current panel the index is -1, which matches no tab, so they all get the base
    // width.
    const int currentIndex = _contexts != nullptr && _contexts->ui().currentPanelEntity() != nullptr &&
                                     _contexts->ui().currentPanelEntity()->hasIndex()
                                 ? _contexts->ui().currentPanelEntity()->index().value
                                 : -1;
    const auto count = static_cast<float>(_buttons.size());
    // The active tab counts as activeButtonWeight shares and the others as one each. A bar 500
    // wide with four tabs and weight 2 gives 500 / (2 + 3) = 100, so the active tab is 200 wide
    // and the rest 100.
    const float base = bar->rect().width / (activeButtonWeight + (count - 1.0f));
    float x = 0.0f;
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        engine::RectTransform* tab = _buttons[i].Get();
        if (tab == nullptr)
            continue;
        const float width = static_cast<int>(i) == currentIndex ? base * activeButtonWeight : base;
        const glm::vec2 size{width, tab->sizeDelta().y};
        // Stops a resize still running from an earlier change, which would otherwise write to the
        // same tab as the new one.
        if (_tweens != nullptr)
            _tweens->Kill(tab);
        if (instant || _tweens == nullptr) {
            tab->SetSizeDelta(size);
            tab->SetAnchoredPositionAxis(engine::RectAxis::Horizontal, x);
        } else {
            engine::tween::SizeDelta(*_tweens, *tab, size, scaleDuration).SetEase(scaleEase);
            engine::tween::AnchorPosX(*_tweens, *tab, x, scaleDuration).SetEase(scaleEase);
        }
        x += width;
    }
    // In the example with four tabs of base width 100 this is 399, the value HighlightTarget
    // scales by the scroll position.
    _activeButtonBgMaxPos = count * base - 1.0f;
    if (engine::RectTransform* highlight = activeButtonBg.Get())
        highlight->SetSizeDelta({base * activeButtonWeight, highlight->sizeDelta().y});
}

void PanelButtonsContainer::OnAnyCurrentPanel(UiEntity* /*entity*/) {
    UpdateButtons(false);
}

void PanelButtonsContainer::OnAnyWindowStack(UiEntity* /*entity*/,
                                             const std::shared_ptr<std::vector<UiEntity*>>& value) {
    // One enabled full-screen window anywhere in the stack is enough to hide the bar, and a null
    // stack counts as having none. Comparing with _hidden keeps other stack changes from
    // restarting the fade.
    const bool fullScreen =
        value && std::any_of(value->begin(), value->end(), [](const UiEntity* window) {
            return window != nullptr && window->isEnabled() && window->isFullScreenWindow();
        });
    if (fullScreen != _hidden)
        SetHidden(fullScreen);
}

// Records the new state even if there is no canvas group or tween manager to show it. The group is
// made active or inactive only when the fade completes, in both directions.
void PanelButtonsContainer::SetHidden(bool hidden) {
    _hidden = hidden;
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr || _tweens == nullptr)
        return;
    // Without this, a quick hide and show would leave two fades pulling the same group in opposite
    // directions.
    _tweens->Kill(group);
    // The completion callback runs later, when the group may be gone, so it holds a Ref and checks
    // it in place of a plain pointer.
    engine::Ref<engine::CanvasGroup> target(*group);
    engine::tween::Fade(*_tweens, *group, hidden ? 0.0f : 1.0f, 0.3f).OnComplete([target, hidden] {
        if (engine::CanvasGroup* faded = target.Get())
            CanvasGroupExtensions::SetActive(*faded, !hidden);
    });
}

void PanelRequestButton::DescribeFields(engine::FieldTable<PanelRequestButton>& fields) {
    fields.Add("panelRef", &PanelRequestButton::panelRef, "The panel the button asks for");
}

void PanelRequestButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// Can be called again: the contexts are replaced, but a button already held is not subscribed a
// second time, so one press makes one request.
void PanelRequestButton::Init(Contexts& contexts) {
    _contexts = &contexts;
    if (_button)
        return;
    if (auto* button = gameObject().GetComponent<ButtonWrapper>()) {
        _button = engine::Ref<ButtonWrapper>(*button);
        button->onSubmit.Add(ActionWrapper::Action(this, &PanelRequestButton::Request));
    }
}

// Takes the action off by the same object and method it was added with, so a button that outlives
// this component no longer calls it.
void PanelRequestButton::OnDestroy() {
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &PanelRequestButton::Request));
    _button = nullptr;
}

// The reference is resolved at the press, so the lock state is the current one. A missing or
// locked panel makes the press do nothing; otherwise a new input entity carries the panel as the
// request.
void PanelRequestButton::Request() {
    if (_contexts == nullptr || !panelRef)
        return;
    UiEntity* panel = ContextsExtensions::GetEntityWithSmartReference(_contexts->ui(), panelRef);
    if (panel != nullptr && !panel->isPanelLocked())
        _contexts->input().CreateEntity()->AddPanelOpenRequest(panel);
}

} // namespace Ostrel
