/*
 * Keeps a lookup from index value to panel entity and stops a second panel from taking an index
 * already held. The group passed to the base decides which entities take part, and Key gives the
 * number each is filed under. AddEntity checks that number against the current holder before the
 * base stores anything.
 */
#include "Sources/Features/Ui/Panels/PanelIndexPrimaryEntityIndex.h"

#include "Engine/Core/GameObject.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Ui/UiMatcher.h"

namespace Ostrel {
namespace {

std::string ObjectName(const UiEntity& entity) {
    if (entity.hasSceneObject())
        if (const engine::GameObject* object = entity.sceneObject().instance.Get())
            return "'" + object->name() + "'";
    return entity.ToString();
}

} // namespace

PanelIndexPrimaryEntityIndex::PanelIndexPrimaryEntityIndex(UiContext& context)
    : PrimaryEntityIndex(Contexts::OstrelPanelIndexPrimaryEntityIndex,
                         context.GetGroup(UiMatcher::AllOf({UiMatcher::Panel(), UiMatcher::Index()})), &Key) {
}

// Finding the same entity as holder is no conflict and goes on to the base. If 'A' holds 2 and 'B'
// arrives with 2, lookups of 2 still give 'A'.
void PanelIndexPrimaryEntityIndex::AddEntity(UiEntity& entity, const int& key) {
    UiEntity* holder = GetEntity(key);
    if (holder == nullptr || holder == &entity) {
        PrimaryEntityIndex::AddEntity(entity, key);
        return;
    }
    _lastConflict = "the panels " + ObjectName(*holder) + " and " + ObjectName(entity) +
                    " both have the index " + std::to_string(key) + "; " + ObjectName(entity) +
                    " is left out of the panel index";
    if (_reporter)
        _reporter(_lastConflict);
}

// The Index record itself when it made the entity join or leave (its value is
// the key even while it is being removed); the entity's current index otherwise.
int PanelIndexPrimaryEntityIndex::Key(const UiEntity& entity, int componentIndex,
                                      const ecs::IComponent* component) {
    if (componentIndex == UiComponentsLookup::Index && component != nullptr) {
        return static_cast<const IndexComponent*>(component)->value;
    }
    // Reading the index here relies on the group, whose members have both components.
    return entity.index().value;
}

} // namespace Ostrel
