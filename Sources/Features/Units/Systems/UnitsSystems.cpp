/*
 * Gives a new captain its starting health, answers unit requests by placing a random unit in a
 * ship slot, and gives new units the combat values of their upgrade level. The three systems never
 * call one another: each reacts to a component being added to a game entity, so a request leads to
 * a pool spawn, and a unit component leads to power, speed and specialization. A slot and its unit
 * name each other by entity id, and -1 marks a free slot. The services must be supplied through
 * Inject or Init before Execute runs, because it uses them without a check.
 */
#include "Sources/Features/Units/Systems/UnitsSystems.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <exception>

namespace Ostrel {

InitCaptainSystem::InitCaptainSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game()) {}

void InitCaptainSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<CaptainConfig>(), context.Resolve<SimpleUpgradesService>(),
         context.Resolve<FrameTimer>(), &context.Resolve<engine::Runtime>().log());
}

std::unique_ptr<ecs::Collector<GameEntity>> InitCaptainSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::Captain(), ecs::GroupEvent::Added);
}

void InitCaptainSystem::Execute(const std::vector<GameEntity*>& entities) {
    // One sum serves both values: with captainHealth 100 and a bonus of 20, health and maximum
    // health both become 120, so the captain starts full.
    const int health = _config->captainHealth + _upgrades->GetHealthBonus();
    for (GameEntity* captain : entities) {
        captain->ReplaceHealth(health);
        captain->ReplaceMaxHealth(health);
        captain->ReplaceLastAttackTimestamp(_timer->ScaledTime());
    }
    if (_log != nullptr && !entities.empty())
        _log->Info(kLogSource, "the captain starts with {} health ({} from upgrades)", health,
                   _upgrades->GetHealthBonus());
}

SpawnRandomUnitSystem::SpawnRandomUnitSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts)
    , _slotGroup(contexts.game().GetGroup(GameMatcher::UnitSlot())) {}

void SpawnRandomUnitSystem::Inject(engine::InjectContext& context) {
    engine::Runtime& runtime = context.Resolve<engine::Runtime>();
    Init(context.Resolve<UnitsService>(), context.Resolve<GameplayObjectPoolService>(),
         context.Resolve<engine::SceneManager>(), runtime.log());
}

std::unique_ptr<ecs::Collector<GameEntity>>
SpawnRandomUnitSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::SpawnUnitRequest(), ecs::GroupEvent::Added);
}

// Puts _slots in random order by pairing each slot with a random key and sorting by key. The
// comparison reads the key alone and the stable sort keeps equal keys in group order, so slot
// addresses never influence the result. Keys 9, 2, 5 for slots A, B, C give the order B, C, A.
void SpawnRandomUnitSystem::ShuffleSlots() {
    _slotGroup.GetEntities(_slots);
    _keyed.clear();
    for (GameEntity* slot : _slots)
        _keyed.emplace_back(_slotRandom.NextUInt(), slot);
    std::stable_sort(_keyed.begin(), _keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < _keyed.size(); ++i)
        _slots[i] = _keyed[i].second;
}

void SpawnRandomUnitSystem::Execute(const std::vector<GameEntity*>& entities) {
    for (std::size_t request = 0; request < entities.size(); ++request) {
        // Each request in the batch gets its own order, and occupancy is read after the earlier
        // requests were handled, so a slot filled a moment ago no longer counts as free.
        ShuffleSlots();
        if (_slots.empty()) {
            _log->Error(kLogSource, "a unit was bought but the ship has no slot to place it");
            continue;
        }
        // The first free slot of a shuffled order is a random free slot: with unit ids 7, -1, -1
        // after the shuffle, the second slot is taken.
        auto free = std::find_if(_slots.begin(), _slots.end(),
                                 [](GameEntity* slot) { return slot->unitSlot().unitEntityID == -1; });
        if (free != _slots.end()) {
            SpawnAt(**free);
            continue;
        }
        // Every slot is taken here, so a new order picks the one whose unit gives way. front() is
        // valid because an empty list has already been turned away above.
        ShuffleSlots();
        GameEntity& slot = *_slots.front();
        // The old unit goes first, so its entity is gone before the new one is placed.
        if (GameEntity* old =
                ContextsExtensions::GetEntityWithEntityId(_contexts.game(), slot.unitSlot().unitEntityID))
            if (old->hasSceneObject())
                if (engine::GameObject* object = old->sceneObject().instance.Get())
                    _pool->Despawn(*object);
        // Cleared before the spawn because SpawnAt can return early. The slot then counts as free
        // for the next request instead of still naming the unit that was just replaced.
        slot.ReplaceUnitSlot(-1);
        SpawnAt(slot);
    }
}

// Spawns a random unit at the slot's transform and links the two. The slot's unit id is written
// last, so after an early return a slot that came in free is still free.
void SpawnRandomUnitSystem::SpawnAt(GameEntity& slot) {
    const std::string& templateId = _units->GetRandomUnitTemplate();
    engine::Transform* slotTransform = slot.hasTransform() ? slot.transform().instance.Get() : nullptr;
    if (templateId.empty() || slotTransform == nullptr) {
        _log->Error(kLogSource, "no unit spawned: {}",
                    templateId.empty() ? "no random unit is available" : "the slot has no transform");
        return;
    }
    engine::GameObject* sceneObjectTemplate = nullptr;
    // A template lookup that throws costs this one request: the error is logged and the loop in
    // Execute goes on.
    try {
        sceneObjectTemplate = &_templates->Template(templateId);
    } catch (const std::exception& error) {
        _log->Error(kLogSource, "cannot spawn unit template \"{}\": {}", templateId, error.what());
        return;
    }
    engine::GameObject& unit = _pool->Spawn(*sceneObjectTemplate, slotTransform->position(),
                                            glm::quat(1, 0, 0, 0), glm::vec3(1.0f), slotTransform, false);
    SceneObjectEntity* bridge = unit.GetComponent<SceneObjectEntity>();
    GameEntity* entity = bridge != nullptr ? bridge->entity() : nullptr;
    if (entity == nullptr || !entity->hasEntityId()) {
        _log->Error(kLogSource, "unit template \"{}\" made no entity", templateId);
        return;
    }
    // Both directions are written together. Execute later uses the id kept in the slot to find the
    // unit it has to replace.
    entity->ReplaceSlotID(slot.entityId().value);
    slot.ReplaceUnitSlot(entity->entityId().value);
}

UpgradeUnitSystem::UpgradeUnitSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts) {}

void UpgradeUnitSystem::Inject(engine::InjectContext& context) {
    Init(&context.Resolve<engine::Runtime>().log());
}

std::unique_ptr<ecs::Collector<GameEntity>> UpgradeUnitSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::Unit(), ecs::GroupEvent::Added);
}

// Starts from the unit type's base values and lets the row of the reached upgrade level override
// them. A unit without a config is skipped and gets none of the four components.
void UpgradeUnitSystem::Execute(const std::vector<GameEntity*>& entities) {
    MetaContext& meta = _contexts.meta();
    // Copying the shared pointer keeps the map alive for the whole loop. It stays null when no
    // levels are stored, and then every unit gets level -1.
    const auto levels = meta.hasUnitsUpgradeLevels() ? meta.unitsUpgradeLevels().value : nullptr;
    for (GameEntity* unit : entities) {
        const auto& config = unit->unit().config;
        if (!config)
            continue;
        int level = -1;
        if (levels)
            if (auto found = levels->find(config->ID); found != levels->end())
                level = found->second;
        const int count = config->upgrades ? static_cast<int>(config->upgrades->levels.size()) : 0;
        int power = config->attackPower;
        float speed = config->attackSpeed;
        std::shared_ptr<SpecializationConfig> specialization = config->specialization;
        // A level of -1, a type without upgrades, or a level past the last row keeps the base
        // values. With 3 rows, levels 0 to 2 select a row.
        if (level >= 0 && level < count) {
            const auto& rows = config->upgrades->levels;
            power = rows[level].attackPower;
            speed = rows[level].attackSpeed;
            // A row may leave its specialization empty, so the search goes down to the nearest row
            // that has one. If only row 0 of 3 names one, a unit at level 2 gets that one; if no
            // row does, the base specialization stays.
            for (int i = level; i >= 0; --i)
                if (rows[i].specialization) {
                    specialization = rows[i].specialization;
                    break;
                }
        }
        unit->ReplaceUpgradeLevel(level);
        unit->ReplaceAttackPower(power);
        unit->ReplaceAttackSpeed(speed);
        unit->ReplaceSpecialization(specialization);
        if (_log != nullptr)
            _log->Info(kLogSource, "{} joins at upgrade level {}: power {}, attack speed {}", config->name,
                       level, power, speed);
    }
}

} // namespace Ostrel
