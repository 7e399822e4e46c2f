#pragma once

#include "Sources/Features/Physics/Views/CollisionEventsDetector.h"

#include <memory>
#include <unordered_set>

namespace Ostrel {

// Keeps, in EntitiesInsideTrigger on its entity, the ids of the entities whose
// objects are inside its volume, from trigger enter and exit reports; it makes
// no trigger events. An entity destroyed inside stays in the set (its id then
// finds nothing), and so does one whose collider was disabled inside.
class EntitiesInsideTriggerDetector
    : public engine::Cloneable<EntitiesInsideTriggerDetector, CollisionEventsDetector> {
public:
    static constexpr std::size_t kInitialCapacity = 10;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    InputEntity* CreateTriggerEvent(engine::Collider& other, CollisionEventType type) override;
    // Which entities are collected; subclasses narrow it.
    virtual bool FilterEntity(GameEntity& entity);

    // None until the detector's entity is first created.
    const std::shared_ptr<std::unordered_set<int>>& collectedEntities() const { return _collectedEntities; }

    static void DescribeFields(engine::FieldTable<EntitiesInsideTriggerDetector>& fields) {
        fields.Inherit<CollisionEventsDetector>();
    }

private:
    std::shared_ptr<std::unordered_set<int>> _collectedEntities;
};

} // namespace Ostrel
