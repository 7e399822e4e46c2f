/*
 * Runs the horizontal swipe between main-menu panels, in units where one panel is 1 and a position
 * equals a panel index. Each frame PanelHorizontalScrollSystem feeds the pointer to the shared
 * Scroller, asks for the nearest panel during a drag and picks a target on release. The scroll
 * position component and the scroller hold the same value in two places. Replacing the component
 * lets PanelScrollPositionSyncSystem copy it to the scroller, while a drag writes it in place to
 * avoid that copy. Panel changes come back through PanelScrollPositionOnPanelChangeSystem, which
 * replaces the position with the new index.
 */
#include "Sources/Features/Ui/Panels/Systems/PanelVariableStepSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Config/UiConfigOrDefaults.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Ui/UiMatcher.h"

#include <algorithm>
#include <cmath>

namespace Ostrel {

namespace {

// The ui context's component shares ownership of the scroller, so callers use this pointer only
// for the current call. It is null until Initialize has stored one.
Scroller* PanelScroller(UiContext& ui) {
    return ui.hasPanelHorizontalScroller() ? ui.panelHorizontalScroller().value.get() : nullptr;
}

} // namespace

PanelHorizontalScrollSystem::PanelHorizontalScrollSystem(Contexts& contexts)
    : _contexts(contexts) {}

void PanelHorizontalScrollSystem::Inject(engine::InjectContext& context) {
    Init(UiConfigOrDefaults(context), context.Resolve<FrameTimer>());
    engine::Runtime& runtime = context.Resolve<engine::Runtime>();
    SetPlatform(context.Resolve<engine::Input>(), context.Resolve<engine::Screen>(), runtime.time(),
                &runtime.log());
}

void PanelHorizontalScrollSystem::Init(const UiConfig& uiConfig, const FrameTimer& frameTimer) {
    _uiConfig = &uiConfig;
    _frameTimer = &frameTimer;
}

void PanelHorizontalScrollSystem::SetPlatform(const engine::Input& input, const engine::Screen& screen,
                                              const engine::Time& time, engine::Log* log) {
    _input = &input;
    _screen = &screen;
    _time = &time;
    _log = log;
}

// Config and clock must be set before this runs: without a config no scroller is made and swiping
// stays off, and the clock is handed over only here. The size of 1 by 1 holds until
// PanelScrollSizeSystem sets the real span.
void PanelHorizontalScrollSystem::Initialize() {
    if (_uiConfig == nullptr)
        return;
    auto scroller = std::make_shared<Scroller>(glm::vec2(1.0f, 1.0f), _uiConfig->deceleration,
                                               _uiConfig->dragScale, _uiConfig->dragThreshold);
    scroller->possibleOvershoot = _uiConfig->panelOvershootPercentage;
    if (_time != nullptr)
        scroller->SetClock(*_time);
    UiContext& ui = _contexts.ui();
    ui.ReplacePanelHorizontalScroller(scroller);
    ui.ReplacePanelHorizontalScrollPosition(0.0f);
}

void PanelHorizontalScrollSystem::Execute() {
    if (_uiConfig == nullptr || _input == nullptr || _screen == nullptr || !_uiConfig->useMainMenuPanels)
        return;
    MetaContext& meta = _contexts.meta();
    if (!meta.hasGameState() || meta.gameState().current != GameState::MainMenu)
        return;
    UiContext& ui = _contexts.ui();
    Scroller* scroller = PanelScroller(ui);
    if (scroller == nullptr || !ui.hasPanelHorizontalScrollPosition())
        return;
    // Stopping the drag here drops it without a snap: this frame returns before the release is
    // looked at, and the next Update clears the just-stopped flag.
    if (IsWindowOverPanels(ui) || _contexts.game().hasCurrentTutorial()) {
        scroller->StopDrag();
        return;
    }
    UiEntity* current = ui.currentPanelEntity();
    if (current == nullptr || !current->hasIndex())
        return;
    // A minimised window reports no width; it counts as one pixel.
    scroller->dragScale =
        _uiConfig->dragScale * _uiConfig->panelBaseWidth / static_cast<float>(std::max(_screen->width(), 1));
    const glm::vec2 pointer = _input->primaryPointerPosition();
    // Update has to come before the press and release calls. It clears the just-stopped flag at
    // its end, so running it after OnPointerUp would hide the release from UpdateScrollPosition.
    scroller->Update(pointer);
    if (_input->primaryPointerDown())
        scroller->OnPointerDown(pointer);
    else if (_input->primaryPointerUp())
        scroller->OnPointerUp(pointer);
    UpdateScrollPosition(*scroller, *current);
}

bool PanelHorizontalScrollSystem::IsWindowOverPanels(UiContext& ui) const {
    UiEntity* window = ui.currentWindowEntity();
    if (window == nullptr)
        return false;
    // The main menu's own canvas is a window too, current whenever no other
    // is open; it never stops the swipe it carries.
    return !(window->hasSmartReference() &&
             _uiConfig->gameStateCanvases.IsGameStateUiCanvasReference(window->smartReference().value));
}

int PanelHorizontalScrollSystem::SwipeOffset(float velocity, float displacement, float threshold) {
    if (velocity == 0.0f || velocity * displacement <= 0.0f || std::fabs(velocity + displacement) < threshold)
        return 0;
    return displacement >= 0.0f ? 1 : -1;
}

// Never below 0, so the clamps that use it keep a valid range even with a panel count of 0.
int PanelHorizontalScrollSystem::LastIndex() const {
    return std::max(_uiConfig->panelCount - 1, 0);
}

void PanelHorizontalScrollSystem::UpdateScrollPosition(Scroller& scroller, UiEntity& current) {
    // A drag that is vertical only is given up at once. The scroller then ignores the pointer
    // until the next press, so later sideways movement does not swipe.
    if (scroller.IsDraggingVertically() && !scroller.IsDraggingHorizontally()) {
        scroller.StopDrag();
        return;
    }
    if (scroller.IsDraggingHorizontally()) {
        // In place: the sync system must not pull the scroller back mid-drag.
        _contexts.ui().panelHorizontalScrollPosition().value = scroller.Position().x;
        RequestClosestPanel(scroller.Position().x, scroller, current);
        return;
    }
    // A press that never passed the drag threshold also arrives here, and normally settles back on
    // the current panel.
    if (scroller.JustStoppedDragging())
        Release(scroller, current);
}

// Settles the scroller on a whole panel after the pointer is let go. A drag past the halfway point
// may already have changed the current panel, so the swipe is measured from the panel that is
// current now.
void PanelHorizontalScrollSystem::Release(Scroller& scroller, UiEntity& current) {
    UiContext& ui = _contexts.ui();
    const int currentIndex = current.index().value;
    const bool changedLately = _frameTimer != nullptr && ui.hasLastPanelChangeTime() &&
                               _frameTimer->RealtimeSinceStartup() - ui.lastPanelChangeTime().value <
                                   DragSwipeMinTimeFromLastPanelChange;
    // Both limits must hold: a drag shorter than 0.25 s and a panel change less than 0.25 s ago.
    // Without this branch the flick could carry on to yet another panel.
    if (scroller.DragDuration() < DragSwipeDurationThreshold && changedLately) {
        // A flick right after a change only settles on the nearest panel.
        const float rounded = engine::math::Round(ui.panelHorizontalScrollPosition().value);
        ui.ReplacePanelHorizontalScrollPosition(rounded);
        scroller.SetPosition({rounded, 0.0f});
        if (_log != nullptr)
            _log->Info(kLogSource, "released just after a change: rounds to {}", rounded);
        return;
    }
    // From panel 1 at position 1.3, a fast enough forward release gives 1 and leads to panel 2. If
    // the drag reached 1.6 and panel 2 is already current, the displacement is -0.4, so the same
    // forward velocity gives 0 and panel 2 stays.
    const int offset =
        SwipeOffset(scroller.ReleasedVelocity().x, scroller.Position().x - static_cast<float>(currentIndex),
                    _uiConfig->panelSwipeOffset);
    // Clamping keeps a swipe outward from the first or last panel on that panel.
    const int target = engine::math::Clamp(currentIndex + offset, 0, LastIndex());
    if (_log != nullptr)
        _log->Info(kLogSource, "released at {:.2f}: panel {}", scroller.Position().x, target);
    RequestClosestPanel(static_cast<float>(target), scroller, current);
    // For a locked target, RequestClosestPanel has already put the scroll position back to the
    // current panel, and going on would overwrite that with the target.
    UiEntity* targetPanel = ContextsExtensions::GetPanelEntityWithIndex(ui, target);
    if (targetPanel != nullptr && targetPanel->isPanelLocked())
        return;
    // Scroller and component are both set here, because the in-place write does not trigger the
    // sync system.
    scroller.SetPosition({static_cast<float>(target), 0.0f});
    ui.panelHorizontalScrollPosition().value = static_cast<float>(target);
}

// Called on each frame of a horizontal drag and once on release. It only creates a request; the
// current panel changes when PanelOpenSystem handles it.
void PanelHorizontalScrollSystem::RequestClosestPanel(float position, Scroller& scroller, UiEntity& current) {
    UiContext& ui = _contexts.ui();
    // Rounding switches panels about halfway: 0.6 asks for panel 1, 0.4 for panel 0. The clamp
    // turns an overshoot such as -0.1 into a valid index.
    const int index = engine::math::Clamp(engine::math::RoundToInt(position), 0, LastIndex());
    const int currentIndex = current.index().value;
    UiEntity* panel = ContextsExtensions::GetPanelEntityWithIndex(ui, index);
    if (panel != nullptr && panel->isPanelLocked()) {
        // Ends the drag so that the next frame does not pull towards the locked panel again. On a
        // release no drag is running and this does nothing.
        scroller.StopDrag();
        // Replaced, not written in place, so that the sync system moves the scroller back as well.
        ui.ReplacePanelHorizontalScrollPosition(static_cast<float>(currentIndex));
        if (_log != nullptr)
            _log->Info(kLogSource, "panel {} is locked: back to {}", index, currentIndex);
        return;
    }
    // A request for no panel would change nothing, yet could shadow another
    // producer's request of the same step.
    if (index != currentIndex && panel != nullptr)
        _contexts.input().CreateEntity()->AddPanelOpenRequest(panel);
}

PanelScrollSizeSystem::PanelScrollSizeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ui())
    , _contexts(contexts) {}

void PanelScrollSizeSystem::Inject(engine::InjectContext& context) {
    Init(UiConfigOrDefaults(context));
}

std::unique_ptr<ecs::Collector<UiEntity>> PanelScrollSizeSystem::GetTrigger(ecs::Context<UiEntity>& context) {
    return context.CreateCollector(UiMatcher::Panel(), ecs::GroupEvent::Added);
}

void PanelScrollSizeSystem::Execute(const std::vector<UiEntity*>& /*entities*/) {
    Scroller* scroller = PanelScroller(_contexts.ui());
    if (scroller == nullptr || _uiConfig == nullptr)
        return;
    // Positions run from the first index to the last, so four panels span 3, not 4. The span comes
    // from the configured count, which is why the collected entities are not needed.
    const float span = static_cast<float>(_uiConfig->panelCount - 1);
    // The zero height is stored as 1, as is a zero width with one panel.
    scroller->SetSize({span, 0.0f});
}

PanelScrollPositionOnPanelChangeSystem::PanelScrollPositionOnPanelChangeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ui())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<UiEntity>>
PanelScrollPositionOnPanelChangeSystem::GetTrigger(ecs::Context<UiEntity>& context) {
    return context.CreateCollector(UiMatcher::CurrentPanel(), ecs::GroupEvent::Added);
}

// Reads the current panel from the context instead of the collected list, because the flag may
// have moved several times before this runs.
void PanelScrollPositionOnPanelChangeSystem::Execute(const std::vector<UiEntity*>& /*entities*/) {
    UiContext& ui = _contexts.ui();
    const Scroller* scroller = PanelScroller(ui);
    UiEntity* current = ui.currentPanelEntity();
    // During a drag the pointer owns the position. Replacing it with the index when the nearest
    // panel becomes current would make the view jump under the finger.
    if (scroller == nullptr || scroller->IsDragging() || current == nullptr || !current->hasIndex())
        return;
    ui.ReplacePanelHorizontalScrollPosition(static_cast<float>(current->index().value));
}

PanelScrollPositionSyncSystem::PanelScrollPositionSyncSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ui())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<UiEntity>>
PanelScrollPositionSyncSystem::GetTrigger(ecs::Context<UiEntity>& context) {
    return context.CreateCollector(UiMatcher::PanelHorizontalScrollPosition(), ecs::GroupEvent::Added);
}

void PanelScrollPositionSyncSystem::Execute(const std::vector<UiEntity*>& entities) {
    Scroller* scroller = PanelScroller(_contexts.ui());
    if (scroller == nullptr)
        return;
    // SetPosition clamps to the scroller's bounds and raises positionChanged, so listeners also
    // hear of moves that came from a panel change.
    for (UiEntity* entity : entities)
        scroller->SetPosition({entity->panelHorizontalScrollPosition().value, 0.0f});
}

PanelVariableStepSystem::PanelVariableStepSystem(Contexts& contexts)
    : InjectableFeature("PanelVariableStepSystem") {
    // The order follows the data: input may move the position, the size sets the bounds for later
    // clamping, a panel change replaces the position, and the sync comes last to pass that
    // replacement to the scroller.
    Add(std::make_unique<PanelHorizontalScrollSystem>(contexts));
    Add(std::make_unique<PanelScrollSizeSystem>(contexts));
    Add(std::make_unique<PanelScrollPositionOnPanelChangeSystem>(contexts));
    Add(std::make_unique<PanelScrollPositionSyncSystem>(contexts));
}

} // namespace Ostrel
