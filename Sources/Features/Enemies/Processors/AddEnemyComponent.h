#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

#include <memory>

namespace Ostrel {

// Makes the entity an enemy of its kind, with its range and full health.
class AddEnemyComponent final : public engine::Cloneable<AddEnemyComponent, engine::Behaviour>,
                                public ISceneObjectEntity {
public:
    AddEnemyComponent() = default;
    AddEnemyComponent(const AddEnemyComponent& other)
        : Cloneable(other)
        , config(other.config) {}

    std::shared_ptr<EnemyConfig> config;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}

    static void DescribeFields(engine::FieldTable<AddEnemyComponent>& fields) {
        fields.Add("config", &AddEnemyComponent::config);
    }
};

} // namespace Ostrel
