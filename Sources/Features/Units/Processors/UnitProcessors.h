// The scene processors that make a unit's or the captain's entity.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <memory>

namespace Ostrel {

// Gives the entity its unit type.
class AddUnitComponent final : public engine::Cloneable<AddUnitComponent, engine::Behaviour>,
                               public ISceneObjectEntity {
public:
    AddUnitComponent() = default;
    // The clone shares the same UnitConfig object through the shared pointer. A field added to
    // this class must be copied here too, or clones fall back to its default.
    AddUnitComponent(const AddUnitComponent& other)
        : Cloneable(other)
        , config(other.config) {}

    // Handed to AddUnit as it is, so a null config reaches the entity's unit unchanged; readers of
    // the unit have to allow for it.
    std::shared_ptr<UnitConfig> config;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    // Nothing is undone here: the unit stays on the entity.
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}

    static void DescribeFields(engine::FieldTable<AddUnitComponent>& fields) {
        fields.Add("config", &AddUnitComponent::config);
    }
};

// Gives the entity its species.
class AddSpeciesComponent final : public engine::Cloneable<AddSpeciesComponent, engine::Behaviour>,
                                  public ISceneObjectEntity {
public:
    AddSpeciesComponent() = default;
    // Copies the species by hand; without this line's initialisers a clone would start again at
    // None.
    AddSpeciesComponent(const AddSpeciesComponent& other)
        : Cloneable(other)
        , species(other.species) {}

    // Read once, when the entity is created; changing it afterwards does not alter the species
    // already added.
    SpeciesType species = SpeciesType::None;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}

    static void DescribeFields(engine::FieldTable<AddSpeciesComponent>& fields) {
        fields.Add("species", &AddSpeciesComponent::species);
    }
};

// Marks the captain's entity.
class AddCaptainComponent final : public ISceneObjectEntity {
public:
    // Sets a flag and needs no configured data, hence no fields to describe.
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
};

} // namespace Ostrel
