/*
 * Projects touch data from screen space to just in front of the camera and draws it there as debug
 * shapes. Init subscribes the object to the late update; each call then checks the setting and the
 * camera, copies the active touches into a buffer and draws them one by one. Nothing here changes
 * the touches, so the drawing has no effect on detection.
 */
#include "Sources/Features/Input/Systems/InputVisualizationSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DebugDraw.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <fmt/format.h>

namespace Ostrel {
namespace {

constexpr float kCircleRadius = 0.005f;
constexpr float kDepthPastNearPlane = 0.05f;
constexpr float kIdLabelSize = 11.0f;
constexpr float kGestureLabelSize = 14.0f;
constexpr float kGestureLabelRaise = 15.0f;

} // namespace

InputVisualizationSystem::InputVisualizationSystem(Contexts& contexts)
    : _contexts(contexts)
    , _activeTouches(
          contexts.input().GetGroup(InputMatcher::AllOf({InputMatcher::Active(), InputMatcher::TouchId()}))) {
    _buffer.reserve(16);
}

void InputVisualizationSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<InputConfig>(), context.Resolve<UpdateService>(),
         context.Resolve<engine::DebugDraw>());
}

void InputVisualizationSystem::Init(InputConfig& inputConfig, UpdateService& updateService,
                                    engine::DebugDraw& debugDraw) {
    _inputConfig = &inputConfig;
    _updateService = &updateService;
    _debugDraw = &debugDraw;
    // The returned connection is kept in a member because its lifetime bounds the subscription.
    // Dropping the result would end the listening at once.
    _lateUpdate = _updateService->Add(static_cast<ILateUpdateListener*>(this));
}

// The depth lies slightly beyond the near plane, since a point nearer than that plane would be
// clipped.
glm::vec3 InputVisualizationSystem::ToWorld(const engine::Camera& camera, float x, float y) const {
    return camera.ScreenToWorldPoint({x, y, camera.nearClipPlane + kDepthPastNearPlane});
}

void InputVisualizationSystem::OnLateUpdate(float /*dt*/) {
    // The setting is read on each late update, so switching it at run time takes effect on the
    // next one.
    if (_inputConfig == nullptr || !_inputConfig->visualizeInput)
        return;
    MetaContext& meta = _contexts.meta();
    if (!meta.hasMainCamera())
        return;
    const engine::Camera* camera = meta.mainCamera().value.Get();
    if (camera == nullptr)
        return; // the main camera is gone
    _activeTouches.GetEntities(_buffer);
    for (const InputEntity* touch : _buffer) {
        if (touch->hasTouchInternalData())
            DrawTouch(*camera, *touch);
    }
    _buffer.clear();
}

void InputVisualizationSystem::DrawTouch(const engine::Camera& camera, const InputEntity& touch) {
    const TouchInternalData& data = *touch.touchInternalData().value;
    const int id = touch.touchId().value;
    const glm::vec3 facing = -camera.forward();
    // Maps an id to a palette index from 0 to 6, negative ids included. C++ keeps the sign in a
    // remainder, hence the second step: id -5 gives -2, then 5, while id 4 gives 0.
    const int slot = ((id + 3) % 7 + 7) % 7;
    _label = fmt::format("{}", id);

    _debugDraw->PushColor(kPalette[static_cast<std::size_t>(slot)]);
    const glm::vec3 start = ToWorld(camera, data.pressStartPosition.x, data.pressStartPosition.y);
    _debugDraw->Circle(start, facing, kCircleRadius);
    _debugDraw->Label(start, _label, kIdLabelSize);
    const glm::vec3 current = ToWorld(camera, data.inputPosition.x, data.inputPosition.y);
    _debugDraw->SolidCircle(current, facing, kCircleRadius);
    _debugDraw->Label(current, _label, kIdLabelSize);
    _points.clear();
    for (const TouchInternalData::InputSnapshot& snapshot : data.inputQueue)
        _points.push_back(ToWorld(camera, snapshot.position.x, snapshot.position.y));
    _debugDraw->Polyline(_points);
    // The raise is added in screen units before projection, so the gesture label keeps the same
    // screen offset from the id label wherever the camera stands.
    const glm::vec3 raised = ToWorld(camera, data.inputPosition.x, data.inputPosition.y + kGestureLabelRaise);
    if (touch.isTap())
        _debugDraw->Label(raised, "Tap!", kGestureLabelSize);
    if (touch.hasSwipe())
        _debugDraw->Label(raised, "Swipe!", kGestureLabelSize);
    // Balances the PushColor above; an early return between the two would leave this touch's
    // colour on the stack.
    _debugDraw->PopColor();
}

} // namespace Ostrel
