#include "Sources/Features/Units/UnitTypes.h"

#include <algorithm>

namespace Ostrel {

std::string UnitConfig::Validate() const {
    if (!(projectileSpeed > 0.0f))
        return "projectileSpeed must be above 0 for a unit that shoots, found " +
               std::to_string(projectileSpeed);
    return {};
}

namespace {

bool InSomeFamily(const std::vector<MergingList>& merging, const UnitConfig* unit) {
    for (const MergingList& family : merging)
        for (const EvolutionLevel& level : family.evolutionTree)
            for (const auto& alternative : level.evolutionAlternatives)
                if (alternative.get() == unit)
                    return true;
    return false;
}

} // namespace

std::string UnitsConfig::Validate() const {
    if (randomUnitPrices.empty())
        return "randomUnitPrices must not be empty";
    const bool anyUngated =
        std::any_of(randomUnitTemplates.begin(), randomUnitTemplates.end(),
                    [](const RandomUnit& entry) { return entry.unit && !entry.isUnlockable; });
    if (!anyUngated)
        return "randomUnitTemplates needs an entry with a unit that is not gated (isUnlockable false)";
    for (std::size_t i = 0; i < randomUnitTemplates.size(); ++i) {
        const RandomUnit& entry = randomUnitTemplates[i];
        if (!entry.unit)
            return "randomUnitTemplates/" + std::to_string(i) + "/unit is missing";
        if (!InSomeFamily(merging, entry.unit.get()))
            return "randomUnitTemplates/" + std::to_string(i) + "/unit (" + entry.unit->id() +
                   ") stands in no merge family";
    }
    for (std::size_t f = 0; f < merging.size(); ++f)
        for (std::size_t l = 0; l < merging[f].evolutionTree.size(); ++l)
            if (merging[f].evolutionTree[l].evolutionAlternatives.empty())
                return "merging/" + std::to_string(f) + "/evolutionTree/" + std::to_string(l) +
                       "/evolutionAlternatives is empty";
    return {};
}

} // namespace Ostrel
