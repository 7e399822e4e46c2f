#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Contexts;

namespace engine {
class GameObject;
class Log;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class ContextService;
class FrameTimer;
class GameplayObjectPoolService;

// Flies a pooled projectile from the shooter to where the target stood at
// launch and, on arrival, damages the target, spawns the hit effect and ends
// the request or hands it to area or over-time damage. Projectiles in flight
// are returned and their tweens killed when the game context is reset.
class PerformAttackSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "PerformAttackSystem";

    explicit PerformAttackSystem(Contexts& contexts);
    ~PerformAttackSystem() override;
    void Inject(engine::InjectContext& context) override;
    void Init(GameplayObjectPoolService& pool, engine::tween::TweenManager& tweens, const FrameTimer& timer,
              engine::Log& log, ContextService* contextService);

    // Returns every projectile still flying to the pool and kills its tween.
    void ReturnProjectilesInFlight();
    std::size_t InFlightCount() const { return _inFlight.size(); }

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.hasAttackRequest(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    struct Flight {
        GameEntity* request = nullptr;
        int requestCreation = -1;
        GameEntity* target = nullptr;
        int targetCreation = -1;
        engine::Ref<engine::GameObject> projectile;
        glm::vec3 end{0.0f};
        engine::tween::Tween tween;
    };

    void Launch(GameEntity& request);
    void Arrive(std::uint64_t flightId);
    void ClearTrail(engine::GameObject& projectile, const engine::GameObject& projectileTemplate);
    void SpawnHitParticle(const Flight& flight, engine::GameObject& hitTemplate, bool ridesOnTarget);

    Contexts& _contexts;
    GameplayObjectPoolService* _pool = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    const FrameTimer* _timer = nullptr;
    engine::Log* _log = nullptr;
    engine::ScopedConnection _resetConnection;
    std::unordered_map<std::uint64_t, Flight> _inFlight;
    std::uint64_t _nextFlightId = 1;
    std::unordered_set<std::uint64_t> _templatesWarnedWithoutTrail;
};

} // namespace Ostrel
