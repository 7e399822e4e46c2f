/*
 * Turns the submit of a ButtonWrapper on the same object into an input entity that carries a pause
 * request. Init subscribes Request to the button, each submit then creates one entity with the
 * configured value, and OnDestroy takes the subscription back.
 */
#include "Sources/Features/Pause/Views/PauseButton.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"

namespace Ostrel {

void PauseButton::DescribeFields(engine::FieldTable<PauseButton>& fields) {
    fields.Add("pause", &PauseButton::pause, "Pause when set, resume otherwise");
}

void PauseButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void PauseButton::Init(Contexts& contexts) {
    // Updated on every call, while the check below guards the subscription: hooked twice, one
    // submit would create two requests.
    _contexts = &contexts;
    if (_button)
        return;
    auto* button = gameObject().GetComponent<ButtonWrapper>();
    if (button == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no ButtonWrapper; it cannot pause",
                                gameObject().name());
        return;
    }
    _button = engine::Ref<ButtonWrapper>(*button);
    button->onSubmit.Add(ActionWrapper::Action(this, &PauseButton::Request));
}

void PauseButton::OnDestroy() {
    // The wrapper may never have been found or may already be gone. The action must name the same
    // object and method as the one added in Init.
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &PauseButton::Request));
    _button = nullptr;
}

void PauseButton::Request() {
    if (_contexts != nullptr)
        _contexts->input().CreateEntity()->AddPauseRequest(pause);
}

} // namespace Ostrel
