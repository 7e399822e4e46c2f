/*
 * Connects a hidden object in the scene to its game entity and removes it from view when found. As
 * the entity is created, one component puts the configuration on it, while the view remembers it
 * and subscribes to the found event. That event later deactivates the object and spawns the chosen
 * effect from the pool. The view needs its injected services only for the effect.
 */
#include "Sources/Features/HiddenObjects/Views/HiddenObjectViews.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

#include <glm/gtc/quaternion.hpp>

#include <exception>

namespace Ostrel {

void AddHiddenObjectComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    if (GameEntity* entity = goe.entity())
        entity->ReplaceHiddenObject(type);
}

void HiddenObjectView::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameplayObjectPoolService>(), &context.Resolve<engine::SceneManager>());
}

void HiddenObjectView::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    _entity = goe.entity();
    if (_entity == nullptr)
        return;
    _creationIndex = _entity->creationIndex();
    _entity->AddAnyFoundListener(static_cast<IAnyFoundListener*>(this));
}

void HiddenObjectView::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    // The listener component may already have been removed from the entity, so it is checked
    // before unsubscribing.
    if (GameEntity* entity = goe.entity(); entity != nullptr && entity->hasAnyFoundListener())
        entity->RemoveAnyFoundListener(static_cast<IAnyFoundListener*>(this));
    _entity = nullptr;
}

void HiddenObjectView::OnAnyFound(GameEntity* entity) {
    // The event reports any found entity, and a reused one may return at the same address; the
    // creation index tells them apart.
    if (entity == nullptr || entity != _entity || entity->creationIndex() != _creationIndex)
        return;
    const glm::vec3 position = gameObject().transform().position();
    gameObject().SetActive(false);
    if (onDestroyEffect.empty() || _pool == nullptr || _templates == nullptr)
        return;
    engine::GameObject* effect = nullptr;
    try {
        effect = &_templates->Template(onDestroyEffect);
    } catch (const std::exception&) {
        return; // a missing effect leaves only the object's disappearance
    }
    _pool->Spawn(*effect, position, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)), glm::vec3(1.0f),
                 nullptr, false);
}

} // namespace Ostrel
