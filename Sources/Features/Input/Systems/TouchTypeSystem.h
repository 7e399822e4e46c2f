#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace engine {
class Screen;
}

namespace Ostrel {

struct InputConfig;

// Gives a touch whose role is Undefined the role of the first configured
// touch area that contains its press position (edges included), skipping a
// unique area whose role some touch holds already. No match: it stays
// Undefined.
class TouchTypeSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    explicit TouchTypeSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(InputConfig& inputConfig, const engine::Screen& screen);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    InputConfig* _inputConfig = nullptr;
    const engine::Screen* _screen = nullptr;
};

} // namespace Ostrel
