/*
 * Moves unit upgrade levels between key-value storage, one integer per unit ID, and a single
 * dictionary on the meta context. Loading walks the merge families, clamps what it reads and
 * publishes the dictionary in one replace. Saving reacts to that component being set and writes
 * each entry back. Both directions build their keys with UnitUpgradeLevelKey, so changing its text
 * cuts off the levels already stored.
 */
#include "Sources/Features/Units/Upgrades/UnitUpgradesSystems.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <algorithm>
#include <unordered_map>

namespace Ostrel {

std::string UnitUpgradeLevelKey(int unitId) {
    return "osl.unitUpgradeLevel_" + std::to_string(unitId);
}

void LoadUnitsUpgradeLevelsSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<UnitsConfig>(), context.Resolve<IStorageService>(),
         context.Resolve<engine::Runtime>().log());
}

void LoadUnitsUpgradeLevelsSystem::Initialize() {
    auto levels = std::make_shared<std::unordered_map<int, int>>();
    bool clampLogged = false;
    for (const MergingList& family : _config->merging)
        for (const EvolutionLevel& level : family.evolutionTree)
            for (const auto& unit : level.evolutionAlternatives) {
                if (!unit || levels->contains(unit->ID))
                    continue;
                // A key that was never written reads as -1, one below the first level index, and
                // passes the clamp without a warning.
                const int stored = _storage->GetInt(UnitUpgradeLevelKey(unit->ID), -1);
                // Five levels give a top of 4, so a stored 7 becomes 4 and a stored -3 becomes -1.
                // A unit without upgrades, or with an empty list, has a top of -1 and reads as -1.
                const int top = unit->upgrades ? static_cast<int>(unit->upgrades->levels.size()) - 1 : -1;
                const int clamped = std::clamp(stored, -1, std::max(top, -1));
                if (clamped != stored && !clampLogged) {
                    clampLogged = true;
                    _log->Warning(kLogSource,
                                  "stored upgrade level {} of unit {} lies outside -1 .. {}; read as {}",
                                  stored, unit->ID, top, clamped);
                }
                levels->emplace(unit->ID, clamped);
            }
    _contexts.meta().ReplaceUnitsUpgradeLevels(levels);
}

SaveUnitsUpgradeLevelsSystem::SaveUnitsUpgradeLevelsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta()) {}

void SaveUnitsUpgradeLevelsSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>());
}

std::unique_ptr<ecs::Collector<MetaEntity>>
SaveUnitsUpgradeLevelsSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::UnitsUpgradeLevels(), ecs::GroupEvent::Added);
}

void SaveUnitsUpgradeLevelsSystem::Execute(const std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        // Copying the shared pointer keeps this dictionary alive for the whole loop, even if the
        // component is replaced meanwhile.
        const auto levels = entity->unitsUpgradeLevels().value;
        if (!levels)
            continue;
        for (const auto& [id, level] : *levels)
            _storage->SetInt(UnitUpgradeLevelKey(id), level);
    }
}

} // namespace Ostrel
