/*
 * Turns one touch into a joystick value through a state object that persists between executions. A
 * run picks the touch, then begins, moves or ends the joystick, and finally converts the offset
 * between reference and current position into a direction times a strength. Once a touch has taken
 * control it is kept until its release, and the filters are not applied to it again.
 */
#include "Sources/Features/Input/Systems/JoystickInputDetectionSystem.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Features/Input/InputConstants.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Ostrel {
namespace {

// Below this length an offset has no usable direction, and dividing by it could yield invalid
// numbers.
constexpr float kSmallestDeflection = 1e-5f;

} // namespace

JoystickInputDetectionSystem::JoystickInputDetectionSystem(Contexts& contexts)
    : _contexts(contexts)
    , _activeTouches(
          contexts.input().GetGroup(InputMatcher::AllOf({InputMatcher::Active(), InputMatcher::TouchId()}))) {
    _buffer.reserve(16);
}

void JoystickInputDetectionSystem::Inject(engine::InjectContext& context) {
    engine::Runtime* runtime = context.TryResolve<engine::Runtime>();
    Init(context.Resolve<InputConfig>(), context.Resolve<engine::Screen>(),
         runtime ? &runtime->log() : nullptr);
}

void JoystickInputDetectionSystem::Init(InputConfig& inputConfig, const engine::Screen& screen,
                                        engine::Log* log) {
    _inputConfig = &inputConfig;
    _screen = &screen;
    _log = log;
}

// The bounds are scaled by the current screen size on each call, so a resize or rotation is picked
// up without extra work.
bool JoystickInputDetectionSystem::InBounds(const InputEntity& touch) const {
    const glm::vec2 position = touch.touchInternalData().value->inputPosition;
    return _inputConfig->joystick.detectionBounds.Scaled(_screen->size()).Contains(position);
}

// While the joystick is in use the controlling touch is returned directly, so a finger may slide
// out of the bounds and still steer. Otherwise the first active touch that passes the configured
// restrictions wins, in the group's order.
InputEntity* JoystickInputDetectionSystem::FindSteeringTouch(const JoystickInternalData& joystick) {
    if (joystick.inUse)
        return joystick.controllingTouch;
    const Joystick& settings = _inputConfig->joystick;
    const bool byType = settings.Restricts(Joystick::InputRestriction::TouchType);
    const bool byBounds = settings.Restricts(Joystick::InputRestriction::Bounds);
    _activeTouches.GetEntities(_buffer);
    InputEntity* found = nullptr;
    for (InputEntity* touch : _buffer) {
        if (!touch->hasTouchInternalData())
            continue;
        if (byType && (!touch->hasTouchType() || touch->touchType().value != settings.inputTouchType))
            continue;
        if (byBounds && !InBounds(*touch))
            continue;
        found = touch;
        break;
    }
    _buffer.clear();
    return found;
}

// In Fixed mode the press must land strictly inside the radius around the default position: with
// size 0.5 and dpi 160 the radius is 80, and a press exactly 80 away is refused. In the other
// modes the joystick is centred on the press itself, so it starts with no deflection.
void JoystickInputDetectionSystem::Begin(JoystickInternalData& joystick, InputEntity& touch, float dpi) {
    const Joystick& settings = _inputConfig->joystick;
    const glm::vec2 position = touch.touchInternalData().value->inputPosition;
    if (settings.detectionMode == Joystick::DetectionMode::Fixed) {
        joystick.referencePosition = joystick.defaultPosition;
        if (!(glm::length(position - joystick.defaultPosition) < settings.size * dpi))
            return; // outside a fixed joystick's radius: it stays idle
    } else {
        joystick.referencePosition = position;
    }
    joystick.inUse = true;
    joystick.currentPosition = position;
    joystick.controllingTouch = &touch;
}

// In Free mode the reference is pulled along behind the finger so that it is never left farther
// than the drag size. With a trail of 80 and a distance of 100, the reference moves 20 towards the
// finger. In the other modes it stays where Begin put it.
void JoystickInputDetectionSystem::Move(JoystickInternalData& joystick, InputEntity& touch, float dpi) {
    joystick.currentPosition = touch.touchInternalData().value->inputPosition;
    if (_inputConfig->joystick.detectionMode != Joystick::DetectionMode::Free)
        return;
    const glm::vec2 offset = joystick.currentPosition - joystick.referencePosition;
    const float distance = glm::length(offset);
    const float trail = _inputConfig->joystick.dragSize * dpi;
    if (distance > trail)
        joystick.referencePosition += offset / distance * (distance - trail);
}

void JoystickInputDetectionSystem::Execute() {
    InputContext& input = _contexts.input();
    if (_inputConfig == nullptr || !input.hasJoystick())
        return;
    JoystickInternalData* joystick = input.joystick().internalData.get();
    if (joystick == nullptr)
        return;
    const float dpi = input.hasInputInternalData() ? input.inputInternalData().value->dpi : kMinimumDpi;

    InputEntity* touch = FindSteeringTouch(*joystick);
    // With no touch to steer it, the reference returns to the default position.
    if (touch == nullptr || !touch->hasTouchInternalData()) {
        joystick->referencePosition = joystick->defaultPosition;
        return;
    }
    const TouchInternalData& data = *touch->touchInternalData().value;
    // Only the press frame can start the joystick, so a finger already held down that slides into
    // the bounds does not take control.
    if (data.wasPressedThisFrame) {
        Begin(*joystick, *touch, dpi);
    } else if (joystick->inUse) {
        if (data.wasReleasedThisFrame) {
            joystick->inUse = false;
            joystick->controllingTouch = nullptr;
        } else {
            Move(*joystick, *touch, dpi);
        }
    }
    if (!joystick->inUse)
        return;
    const glm::vec2 offset = joystick->currentPosition - joystick->referencePosition;
    const float deflection = glm::length(offset);
    const float dragSize = _inputConfig->joystick.dragSize;
    _zeroDragSize.Check(dragSize <= 0.0f, _log, kLogSource, "any offset reads as full deflection");
    // Deflection as a share of the drag size, capped at 1. With dragSize 0.5 and dpi 160, an
    // offset of 40 gives 0.5 and one of 120 gives 1. The curve then maps this share to the
    // strength.
    const float k = engine::math::Clamp01(GestureMath::Ratio(deflection, dragSize * dpi));
    const float strength = _inputConfig->joystick.joystickSensitivityCurve.Evaluate(k);
    const glm::vec2 unit = deflection > kSmallestDeflection ? offset / deflection : glm::vec2(0.0f);
    // The same state object goes back with the new value.
    const auto internalData = input.joystick().internalData;
    input.ReplaceJoystick(unit * strength, internalData);
}

} // namespace Ostrel
