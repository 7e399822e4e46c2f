/*
 * Keeps plain entity processors in a map from name to shared instance. A static table pairs names
 * with factories; MakeAutoProcessors runs the factories, and the constructor takes a list of that
 * form into the map. The map is filled only in the constructor, so a reference from
 * GetProcessorByName must not outlive the service.
 */
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"

#include "Sources/Features/GameState/Processors/AddFinishLineComponent.h"
#include "Sources/Features/Perks/Processors/AddMerchantComponent.h"
#include "Sources/Features/Physics/Processors/PhysicsProcessors.h"
#include "Sources/Features/SceneObjectEntity/Processors/AddAnimatorComponent.h"
#include "Sources/Features/Ship/Processors/ShipProcessors.h"
#include "Sources/Features/Units/Processors/UnitProcessors.h"

#include <stdexcept>
#include <utility>

namespace Ostrel {

EntityProcessorService::EntityProcessorService(std::vector<NamedProcessor> processors) {
    for (NamedProcessor& entry : processors) {
        // Null processors are dropped here, which lets GetProcessorByName dereference whatever it
        // finds without a check.
        if (entry.second)
            _dict[std::move(entry.first)] = std::move(entry.second);
    }
}

ISceneObjectEntity& EntityProcessorService::GetProcessorByName(std::string_view name) const {
    // The map's keys are std::string and its hash takes no string_view, so the lookup needs a
    // temporary string.
    const auto found = _dict.find(std::string(name));
    if (found == _dict.end())
        throw std::invalid_argument("No entity processor named \"" + std::string(name) + "\"");
    return *found->second;
}

// The table is built on the first call and shared by later ones. Lookups match these names
// exactly, so after an entry is renamed, asking for the old name throws.
const std::vector<std::pair<std::string, EntityProcessorService::Factory>>&
EntityProcessorService::AutoProcessorTypes() {
    // Plain processor classes register here as their features are written.
    static const std::vector<std::pair<std::string, Factory>> types{
        {"AddAnimatorComponent", [] { return std::make_shared<AddAnimatorComponent>(); }},
        {"AddFinishLineComponent", [] { return std::make_shared<AddFinishLineComponent>(); }},
        {"AddRigidBodyComponent", [] { return std::make_shared<AddRigidBodyComponent>(); }},
        {"AddTransformSubComponents", [] { return std::make_shared<AddTransformSubComponents>(); }},
        {"AddPositionComponent", [] { return std::make_shared<AddPositionComponent>(); }},
        {"AddColliderComponent", [] { return std::make_shared<AddColliderComponent>(); }},
        {"AddInterpolatedComponent", [] { return std::make_shared<AddInterpolatedComponent>(); }},
        {"AddNotSimulatedComponent", [] { return std::make_shared<AddNotSimulatedComponent>(); }},
        {"AddShipComponent", [] { return std::make_shared<AddShipComponent>(); }},
        {"AddUnitSlotComponent", [] { return std::make_shared<AddUnitSlotComponent>(); }},
        {"AddMerchantComponent", [] { return std::make_shared<AddMerchantComponent>(); }},
        {"AddCaptainComponent", [] { return std::make_shared<AddCaptainComponent>(); }},
    };
    return types;
}

// Runs the factories in table order. Two calls give two separate sets of instances.
std::vector<EntityProcessorService::NamedProcessor> EntityProcessorService::MakeAutoProcessors() {
    std::vector<NamedProcessor> processors;
    for (const auto& [name, make] : AutoProcessorTypes())
        processors.emplace_back(name, make());
    return processors;
}

} // namespace Ostrel
