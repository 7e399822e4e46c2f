#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Features/Input/GestureMath.h"

#include <string_view>
#include <vector>

class Contexts;
class InputEntity;

namespace engine {
class Log;
class Screen;
} // namespace engine

namespace Ostrel {

struct InputConfig;
struct JoystickInternalData;

// Steers the one virtual joystick of the input context: finds the touch
// allowed to steer it, starts, moves and ends it with that touch, and writes
// its value (the deflection through the sensitivity curve) while in use.
class JoystickInputDetectionSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "JoystickInputDetectionSystem";

    explicit JoystickInputDetectionSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig, const engine::Screen& screen, engine::Log* log = nullptr);

    void Execute() override;

private:
    InputEntity* FindSteeringTouch(const JoystickInternalData& joystick);
    bool InBounds(const InputEntity& touch) const;
    void Begin(JoystickInternalData& joystick, InputEntity& touch, float dpi);
    void Move(JoystickInternalData& joystick, InputEntity& touch, float dpi);

    Contexts& _contexts;
    ecs::Group<InputEntity>& _activeTouches;
    std::vector<InputEntity*> _buffer;
    InputConfig* _inputConfig = nullptr;
    const engine::Screen* _screen = nullptr;
    engine::Log* _log = nullptr;
    BadSettingReport _zeroDragSize{"joystick.dragSize"};
};

} // namespace Ostrel
