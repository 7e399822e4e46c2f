/*
 * Copies an enemy's starting stats from its config onto the newly created entity.
 */
#include "Sources/Features/Enemies/Processors/AddEnemyComponent.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

void AddEnemyComponent::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    GameEntity* entity = goe.entity();
    entity->AddEnemy(config);
    // Without a config the entity still gets all four components, with range and health 0.
    const int health = config ? config->health : 0;
    entity->AddRange(config ? config->attackRange : 0.0f);
    entity->AddMaxHealth(health);
    entity->AddHealth(health);
}

} // namespace Ostrel
