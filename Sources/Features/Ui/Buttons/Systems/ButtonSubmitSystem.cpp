/*
 * Turns requests into button callbacks. ButtonAutoSubmitSystem writes submit requests for selected
 * buttons, and the other two systems read submit and hold-submit requests and pass each to
 * RunOnce, which picks out dead and repeated buttons. The buffer of buttons already run lives for
 * one Execute call, so the same button can run again in the next batch.
 */
#include "Sources/Features/Ui/Buttons/Systems/ButtonSubmitSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Ui/UiMatcher.h"

#include <algorithm>

namespace Ostrel {

namespace {

// Empties the batch's buffer also when a callback throws.
struct ClearOnExit {
    std::vector<UiEntity*>& buffer;
    ~ClearOnExit() { buffer.clear(); }
};

// A request whose button was destroyed names a disabled entity (or, once the
// slot is reused, one that is no longer a button).
bool IsLiveButton(const UiEntity* button) {
    return button != nullptr && button->isEnabled();
}

// For requests A, B, A the first two run and the third is destroyed. A request for a dead button
// is left alone and runs nothing. The event is chosen by getEvent only when the button's turn
// comes.
template <typename GetEvent>
void RunOnce(std::vector<UiEntity*>& executed, InputEntity& request, UiEntity* button, GetEvent getEvent) {
    if (!IsLiveButton(button))
        return;
    if (std::find(executed.begin(), executed.end(), button) != executed.end()) {
        request.Destroy();
        return;
    }
    // Held here: a callback may destroy the button and its components.
    std::shared_ptr<Common::BetterEvent<>> event = getEvent(*button);
    // Recorded before the call and even when there is no event, so a later request for a button
    // without callbacks still counts as a duplicate.
    executed.push_back(button);
    if (event)
        event->Invoke();
}

} // namespace

ButtonSubmitSystem::ButtonSubmitSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {
    // A starting capacity, not a limit; clearing the vector keeps its storage for the next batch.
    _executedBuffer.reserve(8);
}

std::unique_ptr<ecs::Collector<InputEntity>>
ButtonSubmitSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::SubmitRequest(), ecs::GroupEvent::Added);
}

// The collector notes that the component was added; it may be gone by the time the batch runs, and
// Execute reads it unchecked.
bool ButtonSubmitSystem::Filter(InputEntity& entity) {
    return entity.hasSubmitRequest();
}

void ButtonSubmitSystem::Execute(const std::vector<InputEntity*>& entities) {
    ClearOnExit clear{_executedBuffer};
    for (InputEntity* request : entities) {
        RunOnce(_executedBuffer, *request, request->submitRequest().value,
                [](UiEntity& button) -> std::shared_ptr<Common::BetterEvent<>> {
                    // Read at run time, not when the request was made: if A's callback disables B,
                    // B's request in the same batch runs its non-interactable event.
                    if (button.isInteractable())
                        return button.hasOnSubmitAction() ? button.onSubmitAction().value : nullptr;
                    return button.hasOnNonInteractableSubmitAction()
                               ? button.onNonInteractableSubmitAction().value
                               : nullptr;
                });
    }
}

ButtonHoldSubmitSystem::ButtonHoldSubmitSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts) {
    _executedBuffer.reserve(8);
}

std::unique_ptr<ecs::Collector<InputEntity>>
ButtonHoldSubmitSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::HoldSubmitRequest(), ecs::GroupEvent::Added);
}

bool ButtonHoldSubmitSystem::Filter(InputEntity& entity) {
    return entity.hasHoldSubmitRequest();
}

void ButtonHoldSubmitSystem::Execute(const std::vector<InputEntity*>& entities) {
    ClearOnExit clear{_executedBuffer};
    for (InputEntity* request : entities) {
        UiEntity* button = request->holdSubmitRequest().value;
        // Catches a reused slot that now holds some other element. The live check comes first so
        // that the flag is never read through a null pointer; dead buttons fall through to
        // RunOnce, which refuses them.
        if (IsLiveButton(button) && !button->isHoldButton())
            continue;
        RunOnce(_executedBuffer, *request, button,
                [](UiEntity& hold) -> std::shared_ptr<Common::BetterEvent<>> {
                    if (hold.isInteractable())
                        return hold.hasOnHoldSubmitAction() ? hold.onHoldSubmitAction().value : nullptr;
                    return hold.hasOnNonInteractableHoldSubmitAction()
                               ? hold.onNonInteractableHoldSubmitAction().value
                               : nullptr;
                });
    }
}

ButtonAutoSubmitSystem::ButtonAutoSubmitSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ui())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<UiEntity>>
ButtonAutoSubmitSystem::GetTrigger(ecs::Context<UiEntity>& context) {
    return context.CreateCollector(UiMatcher::SelectedButton(), ecs::GroupEvent::Added);
}

bool ButtonAutoSubmitSystem::Filter(UiEntity& entity) {
    // Both flags must still hold when the batch runs, so a button deselected before then gets no
    // request.
    return entity.isSelectedButton() && entity.isAutoSubmit();
}

void ButtonAutoSubmitSystem::Execute(const std::vector<UiEntity*>& entities) {
    for (UiEntity* entity : entities)
        _contexts.input().CreateEntity()->AddSubmitRequest(entity);
}

} // namespace Ostrel
