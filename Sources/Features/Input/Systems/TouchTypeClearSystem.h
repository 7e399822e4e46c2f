#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

// Keeps the role in step with activity: a touch that stops being active
// becomes Unused, one that becomes active again Undefined (to be classified).
class TouchTypeClearSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    explicit TouchTypeClearSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;
};

} // namespace Ostrel
