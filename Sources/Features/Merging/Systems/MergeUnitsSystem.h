#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
class SceneManager;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class FrameTimer;
class GameplayObjectPoolService;
class TimerService;
class UnitConfig;

// Merges the marked group into the unit a merge request names: time runs
// again, the candidates slide to the picked unit and go back to the pool, and
// 0.5 s later the new unit stands on the picked unit's slot. Only the first
// request of a step is merged; one that finds nothing Picked is dropped.
class MergeUnitsSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "MergeUnitsSystem";
    static constexpr float kMergeDuration = 0.5f;

    explicit MergeUnitsSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(GameplayObjectPoolService& pool, TimerService& timers, FrameTimer& frameTimer,
              engine::tween::TweenManager& tweens, engine::SceneManager& templates, engine::Log& log) {
        _pool = &pool;
        _timers = &timers;
        _frameTimer = &frameTimer;
        _tweens = &tweens;
        _templates = &templates;
        _log = &log;
    }

    // True from a handled request until its merged unit is placed (or the run's entities are reset).
    bool IsMerging() const;

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.hasMergeRequest(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    void Merge(GameEntity& picked, const std::shared_ptr<UnitConfig>& target);
    void SlideAway(GameEntity& candidate, const glm::vec3& destination);
    // Clears the unit's slot (unless it is the picked one's) and returns the unit to the pool.
    void Remove(GameEntity& candidate);
    void PlaceMergedUnit(int slotId, const std::shared_ptr<UnitConfig>& target);
    void DropCandidates();

    Contexts& _contexts;
    GameplayObjectPoolService* _pool = nullptr;
    TimerService* _timers = nullptr;
    FrameTimer* _frameTimer = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::SceneManager* _templates = nullptr;
    engine::Log* _log = nullptr;
    ecs::Group<GameEntity>& _candidates;
    std::vector<GameEntity*> _buffer;
    // The timer of the merge under way, told apart by its creation index.
    GameEntity* _pendingTimer = nullptr;
    int _pendingTimerCreationIndex = -1;
    // Lets the timers and tweens left behind see that this system is gone.
    std::shared_ptr<MergeUnitsSystem*> _self = std::make_shared<MergeUnitsSystem*>(this);
};

} // namespace Ostrel
