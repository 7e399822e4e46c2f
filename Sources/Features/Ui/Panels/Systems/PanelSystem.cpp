/*
 * Chooses the current main-menu panel through request entities in the input context. Entering the
 * main menu makes DefaultPanelSystem create a request for the configured panel, and
 * PanelOpenSystem answers the first request of a step by moving the current-panel flag. It also
 * stores the time of the change, which the swipe code reads to recognise a flick made right after
 * one.
 */
#include "Sources/Features/Ui/Panels/Systems/PanelSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Config/UiConfigOrDefaults.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

DefaultPanelSystem::DefaultPanelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void DefaultPanelSystem::Inject(engine::InjectContext& context) {
    Init(UiConfigOrDefaults(context));
}

std::unique_ptr<ecs::Collector<MetaEntity>>
DefaultPanelSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

// The state is checked again here because the trigger reacts to any game state, not just the main
// menu.
bool DefaultPanelSystem::Filter(MetaEntity& entity) {
    return entity.hasGameState() && entity.gameState().current == GameState::MainMenu;
}

void DefaultPanelSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    UiEntity* panel = nullptr;
    if (_uiConfig != nullptr && _uiConfig->panels.defaultPanel)
        panel =
            ContextsExtensions::GetEntityWithSmartReference(_contexts.ui(), _uiConfig->panels.defaultPanel);
    // Asked for even when no panel carries the reference; the open system ignores it.
    _contexts.input().CreateEntity()->AddPanelOpenRequest(panel);
}

PanelOpenSystem::PanelOpenSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {}

void PanelOpenSystem::Inject(engine::InjectContext& context) {
    // The timer is required, while the runtime is optional: without it the log stays null and
    // changes are simply not logged.
    Init(context.Resolve<FrameTimer>());
    if (engine::Runtime* runtime = context.TryResolve<engine::Runtime>())
        _log = &runtime->log();
}

namespace {

// Gives -1 for a missing panel or one without an index, so the first change can read "panel -1 ->
// 0".
int IndexOf(UiEntity* panel) {
    return panel != nullptr && panel->hasIndex() ? panel->index().value : -1;
}

} // namespace

std::unique_ptr<ecs::Collector<InputEntity>> PanelOpenSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::PanelOpenRequest(), ecs::GroupEvent::Added);
}

void PanelOpenSystem::Execute(const std::vector<InputEntity*>& entities) {
    // Only the first request counts, even when it is then refused: a null or disabled panel in
    // front means no change in this step.
    UiEntity* panel = entities.front()->panelOpenRequest().value;
    if (panel == nullptr || !panel->isEnabled() || !panel->isPanel())
        return;
    UiContext& ui = _contexts.ui();
    // The previous holder is read before the flag moves, since the log line needs it. Asking for
    // the panel that is already current takes the flag off and puts it back, so systems collecting
    // its Added event react again.
    UiEntity* previous = ui.currentPanelEntity();
    if (previous != nullptr)
        previous->isCurrentPanel(false);
    panel->isCurrentPanel(true);
    if (_log != nullptr)
        _log->Info(kLogSource, "panel {} -> {}", IndexOf(previous), IndexOf(panel));
    if (_frameTimer != nullptr)
        ui.ReplaceLastPanelChangeTime(_frameTimer->RealtimeSinceStartup());
}

PanelSystem::PanelSystem(Contexts& contexts)
    : InjectableFeature("PanelSystem") {
    // Added in the order a request travels: the first system creates it, the second consumes it.
    Add(std::make_unique<DefaultPanelSystem>(contexts));
    Add(std::make_unique<PanelOpenSystem>(contexts));
}

} // namespace Ostrel
