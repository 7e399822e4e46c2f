#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"

#include <vector>

class Contexts;
class InputEntity;

namespace Ostrel {

class FrameTimer;
struct InputConfig;

// Writes Pressed while a touch is down, Released from its release, and the
// Tap, SlowTap and MultiTap gestures of a release. A press is shown with
// thisFrame true until a fixed step has seen it, so every press reaches
// exactly one fixed step that way: also one made in a frame that ran no fixed
// step, and one released before any fixed step ran (it then shows Pressed
// beside Released until that step's reset).
class TapInputDetectionSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit TapInputDetectionSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig, FrameTimer& frameTimer);

    void Execute() override;

private:
    void DetectPressAndRelease(InputEntity& entity);
    void DetectTaps(InputEntity& entity);

    Contexts& _contexts;
    ecs::Group<InputEntity>& _touches;
    std::vector<InputEntity*> _buffer;
    InputConfig* _inputConfig = nullptr;
    FrameTimer* _frameTimer = nullptr;
};

} // namespace Ostrel
