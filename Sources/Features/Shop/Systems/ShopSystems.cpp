/*
 * Resets the free reroll count when Gameplay is entered, and turns a newly added heal perk into a
 * capped heal of the captain. The two systems share no state beyond the game context.
 */
#include "Sources/Features/Shop/Systems/ShopSystems.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Combat/CombatUtils.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <algorithm>
#include <cstdint>

namespace Ostrel {

// The zero has to be written: ItemsRerollButton leaves its display untouched until this component
// exists.
void SetFreeRerollsSystem::OnEnter(GameState /*previous*/) {
    _contexts.game().ReplaceFreeRerollsRemaining(0);
}

HealPlayerByItemSystem::HealPlayerByItemSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<GameEntity>>
HealPlayerByItemSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::ActivePerk(), ecs::GroupEvent::Added);
}

void HealPlayerByItemSystem::Execute(const std::vector<GameEntity*>& entities) {
    for (GameEntity* perk : entities) {
        const auto& item = perk->activePerk().itemConfig;
        if (!item || !item->perkConfig || item->perkConfig->perkType != PerkType::Heal)
            continue;
        GameEntity* captain = _contexts.game().captainEntity();
        if (captain == nullptr || !captain->hasHealth() || !captain->hasMaxHealth())
            continue;
        const int health = captain->health().value;
        const int maximum = captain->maxHealth().value;
        // With bonus 0.25 and maximum 100, health 50 gives 75 and heals 25; health 90 gives 115,
        // capped to 100, and heals 10. Fractions of a point are dropped.
        const double raised = static_cast<double>(item->perkConfig->bonus) * maximum + health;
        const auto target = static_cast<std::int64_t>(std::min(raised, static_cast<double>(maximum)));
        // Health already above the maximum would make the difference negative, so it is raised to
        // 0.
        CombatUtils::Heal(*captain, static_cast<int>(std::max<std::int64_t>(target - health, 0)));
    }
}

} // namespace Ostrel
