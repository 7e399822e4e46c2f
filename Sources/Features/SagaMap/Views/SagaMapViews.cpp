/*
 * Implements three behaviours that tie the saga map to the rest of the game. The camera culler and
 * the label subscribe to the meta context in Init and drop their listener in OnDestroy; the button
 * hooks its ButtonWrapper's submit in the same way. The culler works in two parts: a game state
 * event decides whether culling applies, and a check on every frame then switches the camera. The
 * label acts once per loaded map, and the button turns a click into requests to the game state and
 * saga map services.
 */
#include "Sources/Features/SagaMap/Views/SagaMapViews.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/Camera.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/SagaMap/Services/SagaMapService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Services/UiService.h"
#include "Sources/Generated/Ui/UiMatcher.h"
#include "_OstrelCommon/Scripts/Localization/LocalizeLabel.h"

#include <vector>

namespace Ostrel {

// Culler

void SagaMapCameraCuller::Inject(engine::InjectContext& context) {
    // Content without the asset names no default panel: the map then always draws.
    static const UiConfig kDefaults;
    // The defaults are static because Init keeps the address of the config it is given, which must
    // stay valid after this method returns.
    const UiConfig* config = context.TryResolve<UiConfig>();
    Init(context.Resolve<Contexts>(), context.Resolve<UiService>(), config != nullptr ? *config : kDefaults);
}

void SagaMapCameraCuller::Init(Contexts& contexts, UiService& uiService, const UiConfig& uiConfig) {
    _contexts = &contexts;
    _uiService = &uiService;
    _uiConfig = &uiConfig;
    _listener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    // The camera is looked up once, here. Without one the reference stays empty and both the state
    // handler and Check leave everything alone.
    if (auto* camera = gameObject().GetComponent<engine::Camera>())
        _camera = engine::Ref<engine::Camera>(*camera);
}

void SagaMapCameraCuller::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    // Leaving the main menu also ends the checks, so the camera is switched on here; otherwise it
    // would keep whatever the last check set, possibly off.
    shouldCheckCulling = current == GameState::MainMenu;
    if (!shouldCheckCulling)
        if (engine::Camera* camera = _camera.Get())
            camera->SetEnabled(true);
}

void SagaMapCameraCuller::OnDestroy() {
    _listener.Destroy();
}

// Searches the UI context's panel entities on each call, so a panel created or replaced later is
// found without any caching. The index argument is written only when the result is true.
bool SagaMapCameraCuller::DefaultPanelIndex(int& index) const {
    if (_contexts == nullptr || _uiConfig == nullptr || !_uiConfig->panels.defaultPanel)
        return false;
    std::vector<UiEntity*> panels;
    _contexts->ui().GetGroup(UiMatcher::Panel()).GetEntities(panels);
    // Each component is tested before it is read, and a matching panel that has no index yet
    // counts as not found.
    for (UiEntity* panel : panels)
        if (panel->hasSmartReference() && panel->smartReference().value == _uiConfig->panels.defaultPanel &&
            panel->hasIndex()) {
            index = panel->index().value;
            return true;
        }
    return false;
}

void SagaMapCameraCuller::Check() {
    engine::Camera* camera = _camera.Get();
    // Outside the main menu this returns before the panel search, so the per-frame cost there is a
    // few comparisons.
    if (!shouldCheckCulling || camera == nullptr || _uiService == nullptr)
        return;
    int index = 0;
    // Until the main menu has its panels the map stays drawn.
    if (!DefaultPanelIndex(index))
        return;
    // Set in both directions every frame, so the camera comes back as soon as the panel is visible
    // again.
    camera->SetEnabled(_uiService->IsPanelVisible(index));
}

// Label

void SagaMapLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void SagaMapLabel::Init(Contexts& contexts) {
    _listener.Create(contexts.meta())
        .AddAnyLoadedSagaMapListener(static_cast<IAnyLoadedSagaMapListener*>(this));
}

void SagaMapLabel::OnDestroy() {
    _listener.Destroy();
}

void SagaMapLabel::OnAnyLoadedSagaMap(MetaEntity* /*entity*/, const std::string& /*sceneName*/,
                                      const std::shared_ptr<ZoneConfig>& zoneConfig) {
    // Looked up per event, so a missing component is reported each time a map loads.
    auto* label = gameObject().GetComponent<Common::LocalizeLabel>();
    if (label == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no LocalizeLabel to show the zone's name",
                                gameObject().name());
        return;
    }
    // A map without a zone config leaves the previous text in place.
    if (zoneConfig)
        label->SetLocalizedText(zoneConfig->zoneNameKey);
}

// Open-map button

void OpenSagaMapButton::DescribeFields(engine::FieldTable<OpenSagaMapButton>& fields) {
    fields.Add("mode", &OpenSagaMapButton::mode, "The current zone's map, or the specified one");
    fields.Add("specifiedZoneList", &OpenSagaMapButton::specifiedZoneList);
    fields.Add("specifiedZoneConfig", &OpenSagaMapButton::specifiedZoneConfig);
    fields.Add("forceFail", &OpenSagaMapButton::forceFail, "In a run: fail it and go to the main menu first");
}

void OpenSagaMapButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<GameStateService>(), context.Resolve<SagaMapService>());
}

void OpenSagaMapButton::Init(Contexts& contexts, GameStateService& gameStateService,
                             SagaMapService& sagaMapService) {
    _contexts = &contexts;
    _gameStateService = &gameStateService;
    _sagaMapService = &sagaMapService;
    // A repeated Init refreshes the services above but must not subscribe again, or one submit
    // would run Click twice. If no ButtonWrapper was found, the reference is still empty and the
    // next Init looks again.
    if (_button)
        return;
    if (auto* button = gameObject().GetComponent<ButtonWrapper>()) {
        _button = engine::Ref<ButtonWrapper>(*button);
        button->onSubmit.Add(ActionWrapper::Action(this, &OpenSagaMapButton::Click));
    }
}

void OpenSagaMapButton::OnDestroy() {
    // The wrapper may already be gone, in which case there is nothing to unsubscribe from. Remove
    // is given an action built from the same object and method as the one added in Init.
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &OpenSagaMapButton::Click));
    _button = nullptr;
}

void OpenSagaMapButton::Click() {
    if (_contexts == nullptr)
        return;
    // The failure is requested before the state change, while the run is still the current state.
    // In any other state forceFail has no effect.
    if (forceFail && _gameStateService->CurrentState() == GameState::Gameplay) {
        _gameStateService->RequestGameResultChange(GameResult::Failure);
        _gameStateService->RequestStateChange(GameState::MainMenu);
    }
    // This mode passes the configured zone on as it is and never looks at the loaded zone.
    if (mode == Mode::OpenSpecifiedZone) {
        _sagaMapService->RequestSagaMapLoad(specifiedZoneList, specifiedZoneConfig);
        return;
    }
    MetaContext& meta = _contexts->meta();
    // With no loaded zone no map is requested, though the requests made above for forceFail stand.
    if (meta.hasLoadedZone())
        _sagaMapService->RequestSagaMapLoad(meta.loadedZone().zoneList, meta.loadedZone().value);
}

} // namespace Ostrel
