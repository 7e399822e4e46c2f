// The ship's range, its sailing and its passive income.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

struct ShipConfig;
class ShipService;
class PerksService;
class RoundResourcesService;
class FrameTimer;

// Gives a new ship its targeting range.
class InitShipSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    explicit InitShipSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const ShipConfig& config) { _config = &config; }

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.isShip(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    const ShipConfig* _config = nullptr;
};

// Sails the ship along its heading during Gameplay, except while a perk is picked.
class MoveShipSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit MoveShipSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(const ShipConfig& config, const ShipService& service, const FrameTimer& timer) {
        _config = &config;
        _service = &service;
        _timer = &timer;
    }
    void Execute() override;

private:
    Contexts& _contexts;
    const ShipConfig* _config = nullptr;
    const ShipService* _service = nullptr;
    const FrameTimer* _timer = nullptr;
    glm::vec3 _heading{0.0f, 0.0f, 1.0f};
};

// Earns per-run soft currency during Gameplay; whole coins are paid and the
// fraction carries, and anything outside Gameplay discards the fraction.
class GenerateSoftCurrencySystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit GenerateSoftCurrencySystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(const ShipConfig& config, PerksService& perks, RoundResourcesService& resources,
              const FrameTimer& timer) {
        _config = &config;
        _perks = &perks;
        _resources = &resources;
        _timer = &timer;
    }
    void Execute() override;
    float accumulator() const { return _accumulator; }

private:
    Contexts& _contexts;
    const ShipConfig* _config = nullptr;
    PerksService* _perks = nullptr;
    RoundResourcesService* _resources = nullptr;
    const FrameTimer* _timer = nullptr;
    float _accumulator = 0.0f;
};

} // namespace Ostrel
