#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Input/PointerEventData.h"
#include "Sources/Core/UpdateLoops/UpdateListeners.h"
#include "Sources/Features/Input/InputTypes.h"

class Contexts;
class InputEntity;

namespace Ostrel {

class UpdateService;

// An on-screen control that reports its presses and releases on the input
// entity of its action type (one entity per type, shared by every button of
// that type). A press or release is kept until the end of the next fixed
// step, so every system of that step sees it, also across frames that run
// no fixed step.
class ActionButton : public engine::Cloneable<ActionButton, engine::Behaviour>,
                     public engine::IInjectable,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public IInputUpdateListener,
                     public ILateSimulationStepListener {
public:
    ActionInputType inputType = ActionInputType::Undefined;

    ActionButton() = default;
    // A copy starts unregistered; it is injected anew.
    ActionButton(const ActionButton& other);

    static void DescribeFields(engine::FieldTable<ActionButton>& fields);

    void Inject(engine::InjectContext& context) override;
    // Listens to input updates and late simulation steps, and finds (or
    // makes) the entity of its action type.
    void Init(Contexts& contexts, UpdateService& updateService);

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnInputUpdate(float dt) override;
    void OnLateSimulationStep(float step) override;

protected:
    void OnDestroy() override;

private:
    // The action's entity, found again should it have gone.
    InputEntity& Entity();
    void StopListening();

    Contexts* _contexts = nullptr;
    UpdateService* _updateService = nullptr;
    // Held, so a button stops listening when it goes, also one that never woke.
    engine::ScopedConnection _inputUpdate;
    engine::ScopedConnection _lateSimulationStep;
    InputEntity* _inputEntity = nullptr;
    int _inputEntityCreationIndex = -1;
    bool _isPointerDown = false;
    bool _isPointerUp = false;
};

} // namespace Ostrel
