/*
 * Supplies the two hardware button systems with the game state service and the interface config,
 * and groups them into one feature. The collaborators arrive either through injection, where each
 * may be absent, or through Init, which takes both by reference. The systems hold plain pointers
 * and own neither object, so both must outlive them.
 */
#include "Sources/Features/Ui/Systems/HardwareButtonSystems.h"

#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Ui/Config/UiConfig.h"

#include <memory>

namespace Ostrel {

void HardwareButtonCurrentWindowPanelCloseSystem::Inject(engine::InjectContext& context) {
    // Both are optional: the systems act on nothing either way.
    _gameStateService = context.TryResolve<GameStateService>();
    // May leave a null pointer, which IsGameStateCanvasWindow tests for before using the config.
    _uiConfig = context.TryResolve<UiConfig>();
}

void HardwareButtonCurrentWindowPanelCloseSystem::Init(GameStateService& gameStateService,
                                                       UiConfig& uiConfig) {
    _gameStateService = &gameStateService;
    _uiConfig = &uiConfig;
}

bool HardwareButtonCurrentWindowPanelCloseSystem::IsGameStateCanvasWindow(
    const UiEntity& windowEntity) const {
    // Without a config, or for a window carrying no reference, there is nothing to compare, so the
    // answer is no. The presence test also has to precede the read of the reference below.
    if (_uiConfig == nullptr || !windowEntity.hasSmartReference())
        return false;
    return _uiConfig->gameStateCanvases.IsGameStateUiCanvasReference(windowEntity.smartReference().value);
}

void HardwareButtonPausePanelOpenSystem::Inject(engine::InjectContext& context) {
    // Both are optional: the systems act on nothing either way.
    _gameStateService = context.TryResolve<GameStateService>();
    _uiConfig = context.TryResolve<UiConfig>();
}

void HardwareButtonPausePanelOpenSystem::Init(GameStateService& gameStateService, UiConfig& uiConfig) {
    _gameStateService = &gameStateService;
    _uiConfig = &uiConfig;
}

UiControlSystem::UiControlSystem(Contexts& contexts)
    : InjectableFeature("UiControlSystem") {
    // The feature takes ownership of both systems; the window-closing one is added ahead of the
    // pause one.
    Add(std::make_unique<HardwareButtonCurrentWindowPanelCloseSystem>(contexts));
    Add(std::make_unique<HardwareButtonPausePanelOpenSystem>(contexts));
}

} // namespace Ostrel
