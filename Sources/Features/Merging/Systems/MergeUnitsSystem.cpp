/*
 * Carries out a merge request in two stages. Execute and Merge send the candidates sliding to the
 * picked unit's position and start a timer of the same length; when it fires, PlaceMergedUnit
 * removes the candidates still left and spawns the target unit on the picked unit's slot. The
 * slides and the timer can end in either order, so a candidate is removed by whichever comes
 * first. _pendingTimer tells other systems, through IsMerging, that the wait is on.
 */
#include "Sources/Features/Merging/Systems/MergeUnitsSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <glm/gtc/quaternion.hpp>

#include <exception>

namespace Ostrel {

namespace {

// Null both when the entity has no transform component and when the component's reference is
// empty.
engine::Transform* TransformOf(const GameEntity& entity) {
    return entity.hasTransform() ? entity.transform().instance.Get() : nullptr;
}

} // namespace

MergeUnitsSystem::MergeUnitsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts)
    , _candidates(contexts.game().GetGroup(
          GameMatcher::AllOf({GameMatcher::Unit(), GameMatcher::MergeCandidate()}))) {}

void MergeUnitsSystem::Inject(engine::InjectContext& context) {
    engine::Runtime& runtime = context.Resolve<engine::Runtime>();
    Init(context.Resolve<GameplayObjectPoolService>(), context.Resolve<TimerService>(),
         context.Resolve<FrameTimer>(), context.Resolve<engine::tween::TweenManager>(),
         context.Resolve<engine::SceneManager>(), runtime.log());
}

std::unique_ptr<ecs::Collector<GameEntity>> MergeUnitsSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::MergeRequest(), ecs::GroupEvent::Added);
}

bool MergeUnitsSystem::IsMerging() const {
    // The pointer alone proves nothing, since the entity may have been destroyed or reused. It
    // counts as this merge's timer only while it is enabled, has the remembered creation index and
    // still carries a timer.
    return _pendingTimer != nullptr && _pendingTimer->isEnabled() &&
           _pendingTimer->creationIndex() == _pendingTimerCreationIndex && _pendingTimer->hasTimer();
}

void MergeUnitsSystem::Execute(const std::vector<GameEntity*>& entities) {
    // Set before the early return, so the time scale is back at 1 even when nothing gets merged.
    _frameTimer->TimeScale(1.0f);
    if (entities.size() > 1)
        _log->Warning(kLogSource, "{} merge requests in one step: only the first is merged", entities.size());
    GameEntity* picked = _contexts.game().pickedEntity();
    if (picked == nullptr) {
        // The picked unit was replaced by a purchase since the window opened.
        _log->Warning(kLogSource, "a merge was requested but no unit is picked: nothing is merged");
        // Clears the leftover marks, so they cannot be mixed with those of a later search.
        DropCandidates();
        return;
    }
    Merge(*picked, entities.front()->mergeRequest().targetConfig);
}

void MergeUnitsSystem::Merge(GameEntity& picked, const std::shared_ptr<UnitConfig>& target) {
    engine::Transform* pickedTransform = TransformOf(picked);
    // Checked before anything moves, so a refused merge leaves the units standing and only drops
    // their marks.
    if (!target || pickedTransform == nullptr || !picked.hasSlotID()) {
        _log->Error(kLogSource, "cannot merge: {}",
                    !target ? "the request names no unit" : "the picked unit has no transform or slot");
        DropCandidates();
        return;
    }
    // Position and slot id are copied now, because the picked unit slides and is removed like the
    // other candidates.
    const glm::vec3 destination = pickedTransform->position();
    const int slotId = picked.slotID().value;
    _log->Info(kLogSource, "merging {} units into {} on slot {}", _candidates.count(), target->name, slotId);
    for (GameEntity* candidate : _candidates.GetEntities(_buffer))
        SlideAway(*candidate, destination);
    std::weak_ptr<MergeUnitsSystem*> self = _self;
    // The callback holds the system weakly and does nothing once it is gone. It shares ownership
    // of the target, which keeps the config alive until the unit is placed.
    GameEntity* timer = _timers->SetTimer(kMergeDuration, [self, slotId, target] {
        if (const auto alive = self.lock())
            (*alive)->PlaceMergedUnit(slotId, target);
    });
    // Held by creation index: a reset of the run's entities ends the wait.
    _pendingTimer = timer;
    _pendingTimerCreationIndex = timer->creationIndex();
}

void MergeUnitsSystem::SlideAway(GameEntity& candidate, const glm::vec3& destination) {
    engine::Transform* transform = TransformOf(candidate);
    // Nothing to slide, so the unit leaves at once.
    if (transform == nullptr) {
        Remove(candidate);
        return;
    }
    engine::Transform* parent = transform->parent();
    // The tween moves in the parent's space. With an unrotated, unscaled parent at (2, 0, 0), a
    // destination of (5, 0, 0) becomes (3, 0, 0).
    const glm::vec3 local = parent != nullptr ? parent->InverseTransformPoint(destination) : destination;
    std::weak_ptr<MergeUnitsSystem*> self = _self;
    GameEntity* entity = &candidate;
    // The entity may be destroyed and reused before the slide ends; the index tells the callback
    // whether it is still the same unit.
    const int creationIndex = candidate.creationIndex();
    // A unit returned to the pool first (by the timer) has its tween killed with it.
    engine::tween::LocalMove(*_tweens, *transform, local, kMergeDuration)
        .OnComplete([self, entity, creationIndex] {
            if (const auto alive = self.lock())
                if (entity->isEnabled() && entity->creationIndex() == creationIndex)
                    (*alive)->Remove(*entity);
        });
}

// Frees the slot and takes the unit away. The picked unit's slot is left alone because the merged
// unit will stand there. Another slot is set to -1, meaning empty, only if it still names this
// unit, so a newer occupant is not evicted.
void MergeUnitsSystem::Remove(GameEntity& candidate) {
    if (!candidate.isPicked() && candidate.hasSlotID())
        if (GameEntity* slot =
                ContextsExtensions::GetEntityWithEntityId(_contexts.game(), candidate.slotID().value))
            if (slot->hasUnitSlot() && slot->unitSlot().unitEntityID == candidate.entityId().value)
                slot->ReplaceUnitSlot(-1);
    engine::GameObject* object =
        candidate.hasSceneObject() ? candidate.sceneObject().instance.Get() : nullptr;
    // A unit with a scene object goes back to the pool; one without has just its entity destroyed.
    if (object != nullptr)
        _pool->Despawn(*object);
    else
        candidate.Destroy();
}

void MergeUnitsSystem::PlaceMergedUnit(int slotId, const std::shared_ptr<UnitConfig>& target) {
    // Cleared first, so IsMerging is false whichever way this method returns.
    _pendingTimer = nullptr;
    _pendingTimerCreationIndex = -1;
    // Candidates whose slide has not ended go now: the search the new unit
    // starts must not meet the old Picked unit.
    for (GameEntity* candidate : _candidates.GetEntities(_buffer))
        if (candidate->isEnabled() && candidate->isMergeCandidate())
            Remove(*candidate);
    GameEntity* slot = ContextsExtensions::GetEntityWithEntityId(_contexts.game(), slotId);
    engine::Transform* slotTransform = slot != nullptr ? TransformOf(*slot) : nullptr;
    if (slotTransform == nullptr || !slot->hasUnitSlot()) {
        _log->Error(kLogSource, "the merged unit has no slot to stand on (slot {})", slotId);
        return;
    }
    engine::GameObject* sceneObjectTemplate = nullptr;
    try {
        sceneObjectTemplate = &_templates->Template(target->templateId);
    } catch (const std::exception& error) {
        _log->Error(kLogSource, "cannot spawn merged unit template \"{}\": {}", target->templateId,
                    error.what());
        // The old units are already gone and Remove left this slot naming the picked one, so it
        // has to be emptied here. The same holds for the failure below.
        slot->ReplaceUnitSlot(-1);
        return;
    }
    engine::GameObject& unit = _pool->Spawn(*sceneObjectTemplate, slotTransform->position(),
                                            glm::quat(1, 0, 0, 0), glm::vec3(1.0f), slotTransform, false);
    SceneObjectEntity* bridge = unit.GetComponent<SceneObjectEntity>();
    GameEntity* entity = bridge != nullptr ? bridge->entity() : nullptr;
    if (entity == nullptr || !entity->hasEntityId()) {
        _log->Error(kLogSource, "merged unit template \"{}\" made no entity", target->templateId);
        slot->ReplaceUnitSlot(-1);
        return;
    }
    // The link is kept on both sides, the unit holding the slot's id and the slot the unit's.
    // Remove relies on the two agreeing.
    entity->ReplaceSlotID(slotId);
    slot->ReplaceUnitSlot(entity->entityId().value);
    _log->Info(kLogSource, "{} placed on slot {}", target->name, slotId);
}

// Gives up the marked group without removing a unit. Picked has to go as well, since it would
// block the next search.
void MergeUnitsSystem::DropCandidates() {
    for (GameEntity* candidate : _candidates.GetEntities(_buffer))
        candidate->isMergeCandidate(false);
    if (GameEntity* picked = _contexts.game().pickedEntity())
        picked->isPicked(false);
}

} // namespace Ostrel
