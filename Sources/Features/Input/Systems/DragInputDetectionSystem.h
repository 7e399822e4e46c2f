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

// Adds each input step's movement of a touch (in inches) to its Drag, which
// the fixed step's reset clears. The pass ends at the first touch (in the
// group's order) that is neither down nor released this frame, or whose
// history holds fewer than two samples.
class DragInputDetectionSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit DragInputDetectionSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig, FrameTimer& frameTimer);

    void Execute() override;

private:
    ecs::Group<InputEntity>& _touches;
    std::vector<InputEntity*> _buffer;
    InputConfig* _inputConfig = nullptr;
    FrameTimer* _frameTimer = nullptr;
};

} // namespace Ostrel
