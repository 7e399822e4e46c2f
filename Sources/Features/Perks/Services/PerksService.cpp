/*
 * Answers questions about held perks by walking the group of ActivePerk entities, fetched once in
 * the constructor. Each entity stands for one held copy of an item, so duplicates add their bonus
 * again and raise the item's level. Items are told apart by the address of their config, not by
 * content.
 */
#include "Sources/Features/Perks/Services/PerksService.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <algorithm>

namespace Ostrel {

PerksService::PerksService(Contexts& contexts)
    : _activePerks(contexts.game().GetGroup(GameMatcher::ActivePerk())) {}

float PerksService::GetPerkBonus(PerkType type) const {
    float sum = 0.0f;
    for (GameEntity* perk : _activePerks) {
        const auto& item = perk->activePerk().itemConfig;
        // Perks without an item or a perk config are passed over. Only the type is compared, so
        // species perks count here as well, whatever their species.
        if (item && item->perkConfig && item->perkConfig->perkType == type)
            sum += item->perkConfig->bonus;
    }
    return sum;
}

float PerksService::GetPerkBonusForSpeciesType(PerkType type, SpeciesType unitType) const {
    float sum = 0.0f;
    for (GameEntity* perk : _activePerks) {
        const auto& item = perk->activePerk().itemConfig;
        if (!item)
            continue;
        // The cast gives null both for a missing config and for a perk that is not bound to a
        // species, so one check below covers the two.
        const auto* unitPerk = dynamic_cast<const UnitPerkConfig*>(item->perkConfig.get());
        if (unitPerk != nullptr && unitPerk->perkType == type && unitPerk->species == unitType)
            sum += unitPerk->bonus;
    }
    // The result has a floor of 1: no perks give 1, bonuses 0.5 and 0.25 also give 1, while 0.75
    // and 0.75 give 1.5.
    return sum < 1.0f ? 1.0f : sum;
}

int PerksService::GetItemLevel(const ItemConfig* config) const {
    int level = 0;
    for (GameEntity* perk : _activePerks)
        if (perk->activePerk().itemConfig.get() == config)
            ++level;
    return level;
}

std::vector<std::pair<const ItemConfig*, int>> PerksService::GetItemLevels() const {
    std::vector<std::pair<const ItemConfig*, int>> levels;
    for (GameEntity* perk : _activePerks) {
        const ItemConfig* config = perk->activePerk().itemConfig.get();
        // Entries keep the order in which items are first met: perks A, B, A give A with 2, then B
        // with 1. A perk without an item is counted under a null key.
        auto found = std::find_if(levels.begin(), levels.end(),
                                  [config](const auto& entry) { return entry.first == config; });
        if (found == levels.end())
            levels.emplace_back(config, 1);
        else
            ++found->second;
    }
    return levels;
}

} // namespace Ostrel
