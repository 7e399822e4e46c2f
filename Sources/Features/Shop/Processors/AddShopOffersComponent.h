/*
 * Carries a list of shop items on a scene object and passes it to the entity when OnEntityCreated
 * runs. It is a component, so it is collected from the object and not looked up by name in
 * EntityProcessorService.
 */
#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Features/Shop/ItemConfig.h"

#include <memory>
#include <vector>

namespace Ostrel {

// Gives a merchant line's entity the items it offers.
class AddShopOffersComponent final : public engine::Cloneable<AddShopOffersComponent, engine::Behaviour>,
                                     public ISceneObjectEntity {
public:
    AddShopOffersComponent() = default;
    // The copied members are listed by hand, so a new field must be added here too, or copies
    // start with its default.
    AddShopOffersComponent(const AddShopOffersComponent& other)
        : Cloneable(other)
        , shopOffers(other.shopOffers) {}

    std::vector<std::shared_ptr<ItemConfig>> shopOffers;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}

    static void DescribeFields(engine::FieldTable<AddShopOffersComponent>& fields) {
        fields.Add("shopOffers", &AddShopOffersComponent::shopOffers);
    }
};

} // namespace Ostrel
