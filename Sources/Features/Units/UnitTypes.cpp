/*
 * Checks unit data and reports the first fault found as text, with an empty string meaning that no
 * fault was found. The crew-wide check names the faulty entry by its path in the data.
 */
#include "Sources/Features/Units/UnitTypes.h"

#include <algorithm>

namespace Ostrel {

std::string UnitConfig::Validate() const {
    // The negated comparison also rejects NaN, which a plain test for <= 0 would let through.
    if (!(projectileSpeed > 0.0f))
        return "projectileSpeed must be above 0 for a unit that shoots, found " +
               std::to_string(projectileSpeed);
    return {};
}

namespace {

// Compares addresses, so the random entry and the family must share the same asset object; an
// equal ID is not enough.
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
        return "/fields/randomUnitPrices: expected at least one price";
    // Without an ungated entry there might be no unit to draw before the first unlock.
    const bool anyUngated =
        std::any_of(randomUnitTemplates.begin(), randomUnitTemplates.end(),
                    [](const RandomUnit& entry) { return entry.unit && !entry.isUnlockable; });
    if (!anyUngated)
        return "/fields/randomUnitTemplates: expected an entry with a unit that is not gated (isUnlockable "
               "false)";
    for (std::size_t i = 0; i < randomUnitTemplates.size(); ++i) {
        const RandomUnit& entry = randomUnitTemplates[i];
        const std::string pointer = "/fields/randomUnitTemplates/" + std::to_string(i) + "/unit";
        // Has to come before the family check, whose message reads the unit's id.
        if (!entry.unit)
            return pointer + ": expected a unit, found none";
        if (!InSomeFamily(merging, entry.unit.get()))
            return pointer + ": expected a unit of a merge family, " + entry.unit->id() + " stands in none";
    }
    for (std::size_t f = 0; f < merging.size(); ++f)
        for (std::size_t l = 0; l < merging[f].evolutionTree.size(); ++l)
            if (merging[f].evolutionTree[l].evolutionAlternatives.empty())
                return "/fields/merging/" + std::to_string(f) + "/evolutionTree/" + std::to_string(l) +
                       "/evolutionAlternatives: expected at least one unit";
    return {};
}

} // namespace Ostrel
