/*
 * Builds the touch detection step from child systems whose order carries data between them. The
 * activity pass comes first because the joystick and the drawing take their touches from the
 * Active group. The touch type systems come before the joystick, which may filter by type. Results
 * pass through components on the touch entities and the input context.
 */
#include "Sources/Features/Input/Systems/InputDetectionSystem.h"

#include "Sources/Features/Input/Systems/DragInputDetectionSystem.h"
#include "Sources/Features/Input/Systems/InputVisualizationSystem.h"
#include "Sources/Features/Input/Systems/JoystickInputDetectionSystem.h"
#include "Sources/Features/Input/Systems/SwipeInputDetectionSystem.h"
#include "Sources/Features/Input/Systems/TapInputDetectionSystem.h"
#include "Sources/Features/Input/Systems/TouchActivitySystem.h"
#include "Sources/Features/Input/Systems/TouchTypeClearSystem.h"
#include "Sources/Features/Input/Systems/TouchTypeSystem.h"

#include <memory>

namespace Ostrel {

InputDetectionSystem::InputDetectionSystem(Contexts& contexts)
    : InjectableFeature("InputDetectionSystem") {
    Add(std::make_unique<TouchActivitySystem>(contexts));
    Add(std::make_unique<TouchTypeClearSystem>(contexts));
    Add(std::make_unique<TouchTypeSystem>(contexts));
    Add(std::make_unique<TapInputDetectionSystem>(contexts));
    Add(std::make_unique<SwipeInputDetectionSystem>(contexts));
    Add(std::make_unique<DragInputDetectionSystem>(contexts));
    Add(std::make_unique<JoystickInputDetectionSystem>(contexts));
    Add(std::make_unique<InputVisualizationSystem>(contexts));
}

} // namespace Ostrel
