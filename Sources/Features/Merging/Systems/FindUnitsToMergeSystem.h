#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <cstdint>
#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class UnitConfig;
class UnitsService;
class UnlockableFeatureService;

// Whenever a unit joins the crew and no unit is Picked, marks the first group
// of three mergeable living units: the first of them Picked, all three
// MergeCandidate. Nothing is searched while merging is locked.
class FindUnitsToMergeSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    static constexpr std::size_t kGroupSize = 3;

    explicit FindUnitsToMergeSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const UnitsService& units, const UnlockableFeatureService& features) {
        _units = &units;
        _features = &features;
    }

    // The search itself, also run by the benchmark: true when a group was marked.
    bool Search();

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.hasUnit(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    // A living unit with the levels its config stands on, read once per search.
    struct Member {
        GameEntity* entity;
        const UnitConfig* config;
        std::uint64_t levels;
    };

    bool FillMergeList(std::size_t first, bool byBits);

    Contexts& _contexts;
    const UnitsService* _units = nullptr;
    const UnlockableFeatureService* _features = nullptr;
    ecs::Group<GameEntity>& _livingUnits;
    std::vector<GameEntity*> _entities;
    std::vector<Member> _members;
    std::vector<std::size_t> _mergeList;
};

} // namespace Ostrel
