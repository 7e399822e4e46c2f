#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;
class UiEntity;

namespace Ostrel {

class GameStateService;
struct UiConfig;

// The device's back button over the window stack. No hardware button is read
// yet: the button never counts as pressed, so each step acts on nothing and
// the system only holds its place in the list.
class HardwareButtonCurrentWindowPanelCloseSystem final : public ecs::IExecuteSystem,
                                                          public engine::IInjectable {
public:
    explicit HardwareButtonCurrentWindowPanelCloseSystem(Contexts& /*contexts*/) {}

    void Inject(engine::InjectContext& context) override;
    void Init(GameStateService& gameStateService, UiConfig& uiConfig);
    void Execute() override {}

    static bool IsBackHardwareButtonDown() { return false; }
    // Whether the window is one of the per-game-state canvases; never for an
    // entity without a reference.
    bool IsGameStateCanvasWindow(const UiEntity& windowEntity) const;

private:
    GameStateService* _gameStateService = nullptr;
    UiConfig* _uiConfig = nullptr;
};

// The device's pause button during gameplay; like the back button it is not
// read yet and never counts as pressed.
class HardwareButtonPausePanelOpenSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit HardwareButtonPausePanelOpenSystem(Contexts& /*contexts*/) {}

    void Inject(engine::InjectContext& context) override;
    void Init(GameStateService& gameStateService, UiConfig& uiConfig);
    void Execute() override {}

    static bool IsPauseHardwareButtonDown() { return false; }

private:
    GameStateService* _gameStateService = nullptr;
    UiConfig* _uiConfig = nullptr;
};

// The hardware buttons' group, first in the interface's fixed step.
class UiControlSystem final : public InjectableFeature {
public:
    explicit UiControlSystem(Contexts& contexts);
};

} // namespace Ostrel
