/*
 * Adds the Animator component when the bridge creates the entity and removes it before the entity
 * is destroyed. Creation relies on the entity being bound already, since its pointer is used
 * unchecked.
 */
#include "Sources/Features/SceneObjectEntity/Processors/AddAnimatorComponent.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

void AddAnimatorComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    engine::Animator* animator = goe.gameObject().GetComponentInChildren<engine::Animator>();
    if (animator == nullptr) {
        goe.runtime().log().Error("AddAnimatorComponent", "No Animator component found");
        return;
    }
    goe.entity()->AddAnimator(engine::Ref<engine::Animator>(animator));
}

void AddAnimatorComponent::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    GameEntity* entity = goe.entity();
    // An object without an animator got no component at creation, so there may be none to remove.
    if (entity != nullptr && entity->hasAnimator()) {
        entity->RemoveAnimator();
    }
}

} // namespace Ostrel
