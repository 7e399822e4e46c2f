/*
 * Creates the input state that the detection systems read later: the dpi that scales joystick
 * distances, and the joystick's shared state object. Injection has to come before Initialize,
 * which otherwise creates neither component.
 */
#include "Sources/Features/Input/Systems/InputInitializeSystem.h"

#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Features/Input/InputConstants.h"

#include <algorithm>
#include <memory>

namespace Ostrel {

InputInitializeSystem::InputInitializeSystem(Contexts& contexts)
    : _contexts(contexts) {}

void InputInitializeSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<InputConfig>(), context.Resolve<engine::Input>(), context.Resolve<engine::Screen>());
}

void InputInitializeSystem::Init(InputConfig& inputConfig, engine::Input& input,
                                 const engine::Screen& screen) {
    _inputConfig = &inputConfig;
    _input = &input;
    _screen = &screen;
}

void InputInitializeSystem::Initialize() {
    if (_inputConfig == nullptr)
        return; // not injected: there is nothing to set up from
    _input->SetMultiTouchEnabled(_inputConfig->isMultiTouchEnabled);
    auto internalData = std::make_shared<InputInternalData>();
    // A reported dpi below kMinimumDpi is raised to it, so lengths multiplied by dpi do not
    // collapse on a device that reports too low a value.
    internalData->dpi = std::max(_screen->dpi(), kMinimumDpi);
    InputContext& input = _contexts.input();
    input.ReplaceInputInternalData(internalData);
    // JoystickInputDetectionSystem returns early until this component exists and holds a state
    // object.
    input.ReplaceJoystick(glm::vec2(0.0f), std::make_shared<JoystickInternalData>());
}

} // namespace Ostrel
