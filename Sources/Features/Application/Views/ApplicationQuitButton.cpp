/*
 * Connects a ButtonWrapper's submit event to the application's quit sequence. Init stores the
 * service and adds the callback, a submit reaches Quit, and OnDestroy takes the callback off
 * again.
 */
#include "Sources/Features/Application/Views/ApplicationQuitButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Features/Application/ApplicationService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"

namespace Ostrel {

void ApplicationQuitButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<ApplicationService>());
}

void ApplicationQuitButton::Init(ApplicationService& applicationService) {
    _applicationService = &applicationService;
    // A second injection keeps the one submit callback.
    if (_button)
        return;
    // _button is set only after a wrapper is found, so a later Init looks again if this one
    // failed.
    auto* button = gameObject().GetComponent<ButtonWrapper>();
    if (button == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no ButtonWrapper; it cannot quit", gameObject().name());
        return;
    }
    _button = engine::Ref<ButtonWrapper>(*button);
    button->onSubmit.Add(ActionWrapper::Action(this, &ApplicationQuitButton::Quit));
}

void ApplicationQuitButton::OnDestroy() {
    // The action is rebuilt from the same object and method that Init added, which is how Remove
    // finds it. A wrapper that is already gone is skipped.
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &ApplicationQuitButton::Quit));
    _button = nullptr;
}

void ApplicationQuitButton::Quit() {
    if (_applicationService != nullptr)
        _applicationService->Quit();
}

} // namespace Ostrel
