/*
 * Carries pointer events into the action component in three stages: the pointer handlers only set
 * flags, OnInputUpdate merges the flags into the entity and resets them, and OnLateSimulationStep
 * clears the entity's value. Init has to run before the two update callbacks, since Entity uses
 * the contexts it stores.
 */
#include "Sources/Features/Input/Views/ActionButton.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

ActionButton::ActionButton(const ActionButton& other)
    : Cloneable(other)
    , IInjectable(other)
    , IPointerDownHandler(other)
    , IPointerUpHandler(other)
    , IInputUpdateListener(other)
    , ILateSimulationStepListener(other)
    , inputType(other.inputType) {}

void ActionButton::DescribeFields(engine::FieldTable<ActionButton>& fields) {
    fields.Add("inputType", &ActionButton::inputType);
}

void ActionButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<UpdateService>());
}

void ActionButton::Init(Contexts& contexts, UpdateService& updateService) {
    StopListening();
    _contexts = &contexts;
    _updateService = &updateService;
    _inputUpdate = _updateService->Add(static_cast<IInputUpdateListener*>(this));
    _lateSimulationStep = _updateService->Add(static_cast<ILateSimulationStepListener*>(this));
    Entity();
}

InputEntity& ActionButton::Entity() {
    // The cached pointer counts only while the entity is enabled, still has its action and carries
    // the creation index noted below. A different index means that the same object now serves as
    // another entity.
    if (_inputEntity != nullptr && _inputEntity->isEnabled() &&
        _inputEntity->creationIndex() == _inputEntityCreationIndex && _inputEntity->hasAction())
        return *_inputEntity;
    InputContext& input = _contexts->input();
    _inputEntity = ContextsExtensions::GetEntityWithAction(input, inputType);
    if (_inputEntity == nullptr) {
        _inputEntity = input.CreateEntity();
        _inputEntity->AddAction(inputType, {false, false});
    }
    _inputEntityCreationIndex = _inputEntity->creationIndex();
    return *_inputEntity;
}

void ActionButton::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    _isPointerDown = true;
}

void ActionButton::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    _isPointerUp = true;
}

void ActionButton::OnInputUpdate(float /*dt*/) {
    InputEntity& entity = Entity();
    // The old value is merged, not overwritten: if one button has already stored pressed and a
    // second of the same type has no event, true || false keeps the press. The same holds for a
    // press left from a frame without a fixed step.
    const ActionInput previous = entity.action().value;
    entity.ReplaceAction(inputType, {previous.pressed || _isPointerDown, previous.released || _isPointerUp});
    _isPointerDown = false;
    _isPointerUp = false;
}

void ActionButton::OnLateSimulationStep(float /*step*/) {
    // Cleared in place through the reference, so no replace is raised for it.
    ActionInput& value = Entity().action().value;
    value.pressed = false;
    value.released = false;
}

void ActionButton::StopListening() {
    _inputUpdate.Disconnect();
    _lateSimulationStep.Disconnect();
}

void ActionButton::OnDestroy() {
    StopListening();
}

} // namespace Ostrel
