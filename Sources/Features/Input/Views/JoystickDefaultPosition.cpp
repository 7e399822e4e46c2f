/*
 * Copies the element's world x and y into the shared joystick state on each input update. Init
 * finds the RectTransform and connects at once if the component is already enabled; after that
 * OnEnable and OnDisable switch the connection.
 */
#include "Sources/Features/Input/Views/JoystickDefaultPosition.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"

namespace Ostrel {

void JoystickDefaultPosition::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<UpdateService>());
}

void JoystickDefaultPosition::Init(Contexts& contexts, UpdateService& updateService) {
    Listen(false);
    _contexts = &contexts;
    _updateService = &updateService;
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        _rectTransform = engine::Ref<engine::RectTransform>(*rect);
    if (isActiveAndEnabled())
        Listen(true);
}

// Does nothing when asked to listen before Init has supplied the service, or when already
// connected, so each update is received once.
void JoystickDefaultPosition::Listen(bool on) {
    if (!on) {
        _inputUpdate.Disconnect();
        return;
    }
    if (_updateService != nullptr && !_inputUpdate.IsConnected())
        _inputUpdate = _updateService->Add(static_cast<IInputUpdateListener*>(this));
}

void JoystickDefaultPosition::OnEnable() {
    Listen(true);
}

void JoystickDefaultPosition::OnDisable() {
    Listen(false);
}

void JoystickDefaultPosition::OnDestroy() {
    Listen(false);
}

void JoystickDefaultPosition::OnInputUpdate(float /*dt*/) {
    engine::RectTransform* rect = _rectTransform.Get();
    // The joystick may appear after this component. Nothing is remembered about a skipped update,
    // as the next one reads the position afresh and so also follows a moved element.
    if (rect == nullptr || _contexts == nullptr || !_contexts->input().hasJoystick())
        return;
    const glm::vec3 position = rect->transform().position();
    _contexts->input().joystick().internalData->defaultPosition = glm::vec2(position.x, position.y);
}

} // namespace Ostrel
