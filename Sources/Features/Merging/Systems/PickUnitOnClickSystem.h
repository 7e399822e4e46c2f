#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Contexts;

namespace engine {
class PhysicsWorld;
}

namespace Ostrel {

// A tap on a crew unit during Gameplay moves Picked to it. Kept for a later
// picking mode: no system list holds it.
class PickUnitOnClickSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    using PointerPosition = std::function<glm::vec2()>;

    explicit PickUnitOnClickSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const engine::PhysicsWorld& world, std::uint32_t unitsMask, PointerPosition pointer) {
        _world = &world;
        _unitsMask = unitsMask;
        _pointer = std::move(pointer);
    }

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    const engine::PhysicsWorld* _world = nullptr;
    std::uint32_t _unitsMask = 0;
    PointerPosition _pointer;
};

} // namespace Ostrel
