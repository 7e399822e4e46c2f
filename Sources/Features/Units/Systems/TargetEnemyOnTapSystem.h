// A tap on an enemy during Gameplay moves the crew's focus to it; a tap on the
// focused enemy releases the focus and makes every unit choose afresh.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class Contexts;
class GameEntity;

namespace engine {
class Log;
class PhysicsWorld;
} // namespace engine

namespace Ostrel {

class UnitsConfig;

class TargetEnemyOnTapSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    using PointerPosition = std::function<glm::vec2()>;
    static constexpr std::string_view kLogSource = "TargetEnemyOnTapSystem";

    explicit TargetEnemyOnTapSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const UnitsConfig& config, const engine::PhysicsWorld& world, std::uint32_t enemiesMask,
              PointerPosition pointer) {
        _config = &config;
        _world = &world;
        _enemiesMask = enemiesMask;
        _pointer = std::move(pointer);
    }

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    void Tapped(GameEntity& enemy);

    Contexts& _contexts;
    const UnitsConfig* _config = nullptr;
    const engine::PhysicsWorld* _world = nullptr;
    std::uint32_t _enemiesMask = 0;
    PointerPosition _pointer;
    engine::Log* _log = nullptr; // set by injection; tests run without
    std::vector<GameEntity*> _buffer;
};

} // namespace Ostrel
