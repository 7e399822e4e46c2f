#pragma once

#include "Engine/Ecs/Group.h"
#include "Sources/Features/Perks/PerkConfig.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <utility>
#include <vector>

class Contexts;

namespace Ostrel {

class ItemConfig;

// Turns the held perks into numbers; every query sums the group afresh, so a
// perk counts from the frame it is taken.
class PerksService {
public:
    explicit PerksService(Contexts& contexts);

    // The sum of the bonuses of every held perk of the type (any kind of perk); 0 with none.
    float GetPerkBonus(PerkType type) const;
    // The sum over species perks of the type and species, or 1 while that sum is below 1.
    float GetPerkBonusForSpeciesType(PerkType type, SpeciesType unitType) const;
    // How many held perks came from the item.
    int GetItemLevel(const ItemConfig* config) const;
    // Every held item with its level, in one walk of the active perks.
    std::vector<std::pair<const ItemConfig*, int>> GetItemLevels() const;

private:
    ecs::Group<GameEntity>& _activePerks;
};

} // namespace Ostrel
