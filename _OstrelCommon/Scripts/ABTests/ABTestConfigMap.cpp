/*
 * Turns the player's cohort into a configuration set: a cohort name is found, matched to a
 * variant, and the variant's overrides are laid over the default set. The name comes from a debug
 * key in the device store or else from the selector, which stores its choice, so asking for a
 * configuration can write to the device.
 */
#include "_OstrelCommon/Scripts/ABTests/ABTestConfigMap.h"

#include "Engine/Storage/DeviceKeyValueStore.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestSelector.h"

#include <stdexcept>
#include <typeinfo>

namespace Ostrel {

void ABTestConfigMap::Init(std::shared_ptr<Common::ABTestSelector> selector) {
    _selector = std::move(selector);
}

std::shared_ptr<GameConfiguration> ABTestConfigMap::GetGameConfig() {
    // The cohort is not asked for here, so this path leaves the device store alone and works
    // without a selector.
    if (forceDefault)
        return MergeVariant(nullptr);
    return MergeVariant(CurrentVariant());
}

std::shared_ptr<GameConfiguration> ABTestConfigMap::GetGameConfiguration() {
    return MergeVariant(CurrentVariant());
}

ConfigVariant* ABTestConfigMap::CurrentVariant() {
    const std::string cohort = GetCohortName();
    if (cohort.empty())
        return nullptr;
    for (const auto& variant : variants)
        if (variant && variant->name() == cohort)
            return variant.get();
    return nullptr;
}

std::string ABTestConfigMap::GetCohortName() {
    if (!_selector)
        throw std::logic_error("the AB test map \"" + id() + "\" is used before Init");
    engine::DeviceKeyValueStore& store = _selector->store();
    // The key's presence decides, not its value: an empty override still bypasses the selector,
    // and CurrentVariant then takes it as the default set.
    if (store.HasKey(kDebugCohortKey))
        return store.GetString(kDebugCohortKey);
    return _selector->GetCohort(variants);
}

std::shared_ptr<GameConfiguration> ABTestConfigMap::MergeVariant(const ConfigVariant* variant) const {
    if (!defaultConfig)
        throw std::runtime_error("the AB test map \"" + id() + "\" has no default configuration");
    // The aliasing constructor with an empty owner yields a pointer that owns nothing. The asset
    // stays owned elsewhere, so the result must not outlive it.
    if (variant == nullptr)
        return std::shared_ptr<GameConfiguration>(std::shared_ptr<void>(), defaultConfig.get());
    auto copy = std::make_shared<GameConfiguration>();
    // Copies the list of references, so replacing an entry below leaves the default set as it was;
    // entries without an override are shared with it.
    copy->configs = defaultConfig->configs;
    copy->SetCopyName(variant->name());
    for (const auto& override : variant->overrides) {
        if (!override)
            continue;
        const auto& overriding = *override;
        // An override whose class does not occur in the default set has no effect: it replaces
        // entries but is not appended.
        for (auto& entry : copy->configs)
            if (const auto& config = *entry; typeid(config) == typeid(overriding)) {
                entry = override;
                break;
            }
    }
    return copy;
}

} // namespace Ostrel
