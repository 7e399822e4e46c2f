#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Ui/RaycastResult.h"
#include "Sources/Core/UpdateLoops/UpdateListeners.h"

#include <utility>
#include <vector>

class Contexts;
class InputEntity;

namespace engine {
class Input;
class Screen;
} // namespace engine

namespace Ostrel {

class FrameTimer;
class UpdateService;
struct InputConfig;

// Turns the pointer events of its object into touch entities of the input
// context. The events are only buffered; at the start of each frame's input
// step (an input-update listener, while enabled) they are applied: one entity
// per finger or mouse button, with its press state, timing and position
// history, mutated in place. A press that the user interface takes (the top
// screen-space graphic under it is not the detector's own) never reaches the
// game, nor does its release: a click on a button is not also a tap on what
// is behind. World-space canvases (health bars over enemies) take nothing.
class CoreInputDetector : public engine::Cloneable<CoreInputDetector, engine::Behaviour>,
                          public engine::IInjectable,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public IInputUpdateListener {
public:
    CoreInputDetector() = default;
    // A copy starts without services and buffers; it is injected anew.
    CoreInputDetector(const CoreInputDetector& other);

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, InputConfig& inputConfig, FrameTimer& frameTimer,
              UpdateService& updateService, const engine::Input& input, const engine::Screen& screen);

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnInputUpdate(float dt) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int KeyOf(const engine::PointerEventData& eventData) const;
    bool TakenByUi(glm::vec2 position);
    void Buffer(int key, const engine::PointerEventData& eventData, std::vector<int>& keys);
    InputEntity& GetOrCreate(int touchId);
    void PressStart(InputEntity& entity);
    void PressEnd(InputEntity& entity);
    void Listen(bool on);

    Contexts* _contexts = nullptr;
    InputConfig* _inputConfig = nullptr;
    FrameTimer* _frameTimer = nullptr;
    UpdateService* _updateService = nullptr;
    const engine::Input* _input = nullptr;
    const engine::Screen* _screen = nullptr;
    engine::ScopedConnection _inputUpdate;

    std::vector<int> _pointersDown;
    std::vector<int> _pointersUp;
    std::vector<std::pair<int, engine::PointerEventData>> _pointerEventData;
    ecs::Group<InputEntity>* _touchIds = nullptr;
    std::vector<InputEntity*> _buffer;
    std::vector<int> _uiPresses; // pressed over the user interface, not yet released
    std::vector<engine::RaycastResult> _hits;
};

} // namespace Ostrel
