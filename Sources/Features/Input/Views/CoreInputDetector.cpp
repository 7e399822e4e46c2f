/*
 * Files pointer events under a key, the finger id or the negative mouse id, and applies them once
 * per input update. The pointer handlers fill the buffers; OnInputUpdate then makes sure the
 * entities exist, refreshes their positions, applies presses and releases, records history and
 * empties the buffers. Keys and entity touch ids are compared directly, so KeyOf has to yield the
 * same ids that the engine's touch list gives. The list of presses held by the user interface is
 * the one event record that outlives an update.
 */
#include "Sources/Features/Input/Views/CoreInputDetector.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/UiModule.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Features/Input/InputConstants.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <memory>

namespace Ostrel {
namespace {

// Compared with a squared distance, so it allows an offset of 0.00001 per 0.00001 * 0.00001 =
// 1e-10.
constexpr float kSamePositionSquared = 1e-10f;
constexpr std::size_t kReservedPointers = 16;
// KeyOf passes negative ids through unchanged, so these arrive in the buffers exactly as listed.
constexpr std::array<int, 3> kMouseKeys = {-1, -2, -3};

bool Contains(const std::vector<int>& keys, int key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

CoreInputDetector::CoreInputDetector(const CoreInputDetector& other)
    : Cloneable(other)
    , IInjectable(other)
    , IPointerDownHandler(other)
    , IPointerUpHandler(other)
    , IInputUpdateListener(other) {}

void CoreInputDetector::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<InputConfig>(), context.Resolve<FrameTimer>(),
         context.Resolve<UpdateService>(), context.Resolve<engine::Input>(),
         context.Resolve<engine::Screen>());
}

void CoreInputDetector::Init(Contexts& contexts, InputConfig& inputConfig, FrameTimer& frameTimer,
                             UpdateService& updateService, const engine::Input& input,
                             const engine::Screen& screen) {
    // Listen(true) leaves an existing connection alone, so without this a second Init would stay
    // registered with the former service.
    Listen(false);
    _contexts = &contexts;
    _inputConfig = &inputConfig;
    _frameTimer = &frameTimer;
    _updateService = &updateService;
    _input = &input;
    _screen = &screen;
    _pointersDown.reserve(kReservedPointers);
    _pointersUp.reserve(kReservedPointers);
    _pointerEventData.reserve(kReservedPointers);
    _buffer.reserve(kReservedPointers);
    _touchIds = &contexts.input().GetGroup(InputMatcher::TouchId());
    // Enabled before it was injected (made by code rather than loaded): listen now.
    if (isActiveAndEnabled())
        Listen(true);
}

// OnEnable and Init may come in either order: without a service the call does nothing and Init
// connects later. The IsConnected test prevents a second registration.
void CoreInputDetector::Listen(bool on) {
    if (!on) {
        _inputUpdate.Disconnect();
        return;
    }
    if (_updateService != nullptr && !_inputUpdate.IsConnected())
        _inputUpdate = _updateService->Add(static_cast<IInputUpdateListener*>(this));
}

void CoreInputDetector::OnEnable() {
    Listen(true);
}

void CoreInputDetector::OnDisable() {
    Listen(false);
}

void CoreInputDetector::OnDestroy() {
    Listen(false);
}

void CoreInputDetector::OnPointerDown(const engine::PointerEventData& eventData) {
    const int key = KeyOf(eventData);
    if (TakenByUi(eventData.position)) {
        if (!Contains(_uiPresses, key))
            _uiPresses.push_back(key);
        return;
    }
    Buffer(key, eventData, _pointersDown);
}

void CoreInputDetector::OnPointerUp(const engine::PointerEventData& eventData) {
    const int key = KeyOf(eventData);
    // The press decides, not the place of the release: a finger pressed on a button and lifted
    // over the game is dropped here, while one pressed on the game and lifted over a button still
    // ends its touch.
    if (auto taken = std::find(_uiPresses.begin(), _uiPresses.end(), key); taken != _uiPresses.end()) {
        _uiPresses.erase(taken);
        return;
    }
    Buffer(key, eventData, _pointersUp);
}

// The first hit that is not on a world-space canvas settles the answer, and the hits after it are
// not looked at. A hit without a canvas is treated like a screen-space one; no hits at all means
// the press is not taken.
bool CoreInputDetector::TakenByUi(glm::vec2 position) {
    engine::UiModule::Of(runtime()).RaycastAll(position, _hits);
    for (const engine::RaycastResult& hit : _hits) {
        // Canvases in the world (health bars) are part of what is tapped, not controls over it.
        engine::Canvas* canvas = hit.canvas.Get();
        if (canvas != nullptr && canvas->rootCanvas().renderMode == engine::RenderMode::WorldSpace)
            continue;
        const engine::GameObject* top = hit.gameObject.Get();
        return top != nullptr && top != &gameObject();
    }
    return false;
}

// If the event has pointer id 0 at (100, 200) and the engine lists finger 3 at that point, the key
// is 3. Without a match the pointer's own id is used.
int CoreInputDetector::KeyOf(const engine::PointerEventData& eventData) const {
    if (eventData.pointerId < 0 || _input == nullptr)
        return eventData.pointerId;
    // A finger's pointer event is filed under the finger the engine reports at that place.
    for (const engine::Touch& touch : _input->touches()) {
        const glm::vec2 offset = touch.position - eventData.position;
        if (glm::dot(offset, offset) < kSamePositionSquared)
            return touch.fingerId;
    }
    return eventData.pointerId;
}

// A press and a release between two updates put the key in both lists but leave a single event
// entry, holding the later event.
void CoreInputDetector::Buffer(int key, const engine::PointerEventData& eventData, std::vector<int>& keys) {
    if (!Contains(keys, key))
        keys.push_back(key);
    auto stored = std::find_if(_pointerEventData.begin(), _pointerEventData.end(),
                               [key](const auto& entry) { return entry.first == key; });
    if (stored != _pointerEventData.end())
        stored->second = eventData;
    else
        _pointerEventData.emplace_back(key, eventData);
}

// OnInputUpdate reads the internal data of every entity in the TouchId group without a test, so a
// touch id must not be added without that data.
InputEntity& CoreInputDetector::GetOrCreate(int touchId) {
    InputContext& input = _contexts->input();
    if (InputEntity* entity = ContextsExtensions::GetEntityWithTouchId(input, touchId))
        return *entity;
    InputEntity* entity = input.CreateEntity();
    entity->AddTouchId(touchId);
    entity->AddTouchInternalData(std::make_shared<TouchInternalData>(_inputConfig->inputQueueSize));
    entity->AddTouchType(TouchType::Undefined);
    return *entity;
}

// Takes the start position from inputPosition, which the caller has to refresh first.
void CoreInputDetector::PressStart(InputEntity& entity) {
    TouchInternalData& data = *entity.touchInternalData().value;
    data.pressStartPosition = data.inputPosition;
    data.wasPressedThisFrame = true;
    data.isPressed = true;
    data.pressAwaitsFixedStep = true;
    data.pressStartFrame = _frameTimer->FrameCount();
    data.pressDuration = 0.0f;
    data.pressStartTime = _frameTimer->UnscaledTime();
}

void CoreInputDetector::PressEnd(InputEntity& entity) {
    TouchInternalData& data = *entity.touchInternalData().value;
    data.pressEndPosition = data.inputPosition;
    data.isPressed = false;
    data.wasReleasedThisFrame = true;
    data.pressEndFrame = _frameTimer->FrameCount();
    data.pressEndTime = _frameTimer->UnscaledTime();
    // Replaces the sum built up while the touch was held with the exact span: pressed at 10.0 and
    // released at 10.25 gives 0.25.
    data.pressDuration = data.pressEndTime - data.pressStartTime;
}

void CoreInputDetector::OnInputUpdate(float /*dt*/) {
    if (_contexts == nullptr)
        return;
    const int frame = _frameTimer->FrameCount();
    // A listed finger gets an entity even if the user interface took its press; without a buffered
    // key it is simply never started.
    for (const engine::Touch& touch : _input->touches())
        GetOrCreate(touch.fingerId).touchInternalData().value->rawTouch = touch;
    // A mouse button gets its entity with its first buffered event. The flag is not reset here, so
    // later updates without events still follow the mouse.
    for (int key : kMouseKeys) {
        const bool seen = std::any_of(_pointerEventData.begin(), _pointerEventData.end(),
                                      [key](const auto& entry) { return entry.first == key; });
        if (seen)
            GetOrCreate(key).touchInternalData().value->isMouse = true;
    }

    // A screen that reports 0 or a very low density is raised to the minimum.
    const float dpi = std::max(_screen->dpi(), kMinimumDpi);
    // Fetched after the creation above, so that new touches are handled in this same update.
    _touchIds->GetEntities(_buffer);
    for (InputEntity* entity : _buffer) {
        TouchInternalData& data = *entity->touchInternalData().value;
        const int id = entity->touchId().value;
        const bool press = Contains(_pointersDown, id);
        const bool release = Contains(_pointersUp, id);
        data.dpi = dpi;
        // Has to precede the press and release below, as both copy this position.
        data.inputPosition = data.isMouse ? _input->mousePosition() : data.rawTouch.position;
        // Press goes before release, so a tap that fits between two updates ends as released with
        // both frame flags set; the other way round it would stay pressed.
        if (press)
            PressStart(*entity);
        if (release)
            PressEnd(*entity);
        // A press started in frame 100 keeps its flag for that frame, as 100 < 100 is false, and
        // loses it in frame 101.
        if (data.wasPressedThisFrame) {
            if (data.pressStartFrame < frame)
                data.wasPressedThisFrame = false;
        } else if (data.isPressed) {
            data.pressDuration += _frameTimer->UnscaledDeltaTime();
        }
        if (data.wasReleasedThisFrame && data.pressEndFrame < frame)
            data.wasReleasedThisFrame = false;
        // The frame of the release still adds a snapshot, so the history includes the end
        // position; it is emptied once the release flag has gone.
        if (data.isPressed || data.wasReleasedThisFrame)
            data.PushSnapshot(_frameTimer->UnscaledTime(), data.inputPosition);
        else
            data.inputQueue.clear();
    }
    _buffer.clear();
    _pointersDown.clear();
    _pointersUp.clear();
    _pointerEventData.clear();
}

} // namespace Ostrel
