#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"

class Contexts;

namespace engine {
class Input;
class Screen;
} // namespace engine

namespace Ostrel {

struct InputConfig;

// Sets the input up when the system lists initialise: hands the multi-touch
// switch to the engine and makes the input context's own state and the
// joystick (at rest, value zero).
class InputInitializeSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit InputInitializeSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig, engine::Input& input, const engine::Screen& screen);

    void Initialize() override;

private:
    Contexts& _contexts;
    InputConfig* _inputConfig = nullptr;
    engine::Input* _input = nullptr;
    const engine::Screen* _screen = nullptr;
};

} // namespace Ostrel
