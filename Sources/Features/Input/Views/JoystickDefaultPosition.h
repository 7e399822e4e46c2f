#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Core/UpdateLoops/UpdateListeners.h"

class Contexts;

namespace engine {
class RectTransform;
}

namespace Ostrel {

class UpdateService;

// Marks where a fixed joystick rests: while enabled, at the start of every
// input step, its element's world position becomes the joystick's default
// position (the joystick's canvas maps world x and y to screen pixels).
class JoystickDefaultPosition final : public engine::Cloneable<JoystickDefaultPosition, engine::Behaviour>,
                                      public engine::IInjectable,
                                      public IInputUpdateListener {
public:
    JoystickDefaultPosition() = default;
    // A copy starts without services; it is injected anew.
    JoystickDefaultPosition(const JoystickDefaultPosition& other)
        : Cloneable(other)
        , IInputUpdateListener(other) {}
    JoystickDefaultPosition& operator=(const JoystickDefaultPosition&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, UpdateService& updateService);
    void OnInputUpdate(float dt) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen(bool on);

    Contexts* _contexts = nullptr;
    UpdateService* _updateService = nullptr;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::ScopedConnection _inputUpdate;
};

} // namespace Ostrel
