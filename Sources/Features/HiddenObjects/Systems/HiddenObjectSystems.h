// A tap on a hidden object during Gameplay squashes it and then applies its
// kind's effect: coins, a heal of the captain or an explosion among enemies.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Features/HiddenObjects/HiddenObjectTypes.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class Contexts;

namespace engine {
class Log;
class PhysicsWorld;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class RoundResourcesService;

class HiddenObjectTapSystem : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "HiddenObjectsSystem";
    static constexpr float kPunchSeconds = 0.25f;
    using PointerPosition = std::function<glm::vec2()>;

    HiddenObjectTapSystem(Contexts& contexts, HiddenObjectType type);
    void Inject(engine::InjectContext& context) override;
    void Init(const engine::PhysicsWorld& world, std::uint32_t hiddenObjectsMask, PointerPosition pointer,
              engine::tween::TweenManager& tweens, RoundResourcesService& resources, engine::Log& log) {
        _world = &world;
        _mask = hiddenObjectsMask;
        _pointer = std::move(pointer);
        _tweens = &tweens;
        _resources = &resources;
        _log = &log;
    }

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<InputEntity*>& entities) override;
    // The kind's effect, once the punch is over; null config when it is not of the kind's class.
    virtual bool Matches(const HiddenObjectConfig& config) const = 0;
    virtual void Apply(GameEntity& object, const HiddenObjectConfig& config) = 0;
    virtual float Elasticity() const { return 1.0f; }

    Contexts& _contexts;
    RoundResourcesService* _resources = nullptr;
    engine::Log* _log = nullptr;

private:
    void Finish(GameEntity& object, int creationIndex);

    const HiddenObjectType _type;
    const engine::PhysicsWorld* _world = nullptr;
    std::uint32_t _mask = 0;
    PointerPosition _pointer;
    engine::tween::TweenManager* _tweens = nullptr;
    // Objects whose punch runs, with their creation index (entities are
    // pooled): a second tap on one must not apply its effect twice.
    std::unordered_map<GameEntity*, int> _punching;
};

// Pays its coins to the run and sends one coin flying from where it stood.
class HiddenSoftCurrencySystem final : public HiddenObjectTapSystem {
public:
    explicit HiddenSoftCurrencySystem(Contexts& contexts)
        : HiddenObjectTapSystem(contexts, HiddenObjectType::SoftCurrency) {}

protected:
    bool Matches(const HiddenObjectConfig& config) const override;
    void Apply(GameEntity& object, const HiddenObjectConfig& config) override;
    float Elasticity() const override { return 0.0f; }
};

// Heals the captain by a multiple of the maximum, never above it; a Dead captain stays dead.
class HiddenHealPotionSystem final : public HiddenObjectTapSystem {
public:
    explicit HiddenHealPotionSystem(Contexts& contexts)
        : HiddenObjectTapSystem(contexts, HiddenObjectType::HealPotion) {}

protected:
    bool Matches(const HiddenObjectConfig& config) const override;
    void Apply(GameEntity& object, const HiddenObjectConfig& config) override;
};

// Damages every living enemy within its range.
class HiddenExplosionSystem final : public HiddenObjectTapSystem {
public:
    explicit HiddenExplosionSystem(Contexts& contexts);

protected:
    bool Matches(const HiddenObjectConfig& config) const override;
    void Apply(GameEntity& object, const HiddenObjectConfig& config) override;

private:
    ecs::Group<GameEntity>& _livingEnemies;
    std::vector<GameEntity*> _buffer;
};

} // namespace Ostrel
