/*
 * Decides which cohort a player belongs to and stores the name on the device, so that later starts
 * keep it. GetCohort asks a group provider, which is the selector itself unless another was passed
 * in, checks the answer against the variants and writes it back. The presence of the stored key
 * tells an installation that has already chosen from a new one.
 */
#include "_OstrelCommon/Scripts/ABTests/ABTestSelector.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/DeviceKeyValueStore.h"

namespace Ostrel::Common {

// With a null provider _groupProvider points to this very object, which must then stay at its
// address.
ABTestSelector::ABTestSelector(engine::DeviceKeyValueStore& store, engine::Random& random, engine::Log& log,
                               IAbTestGroupProvider* provider)
    : _store(store)
    , _random(random)
    , _log(log)
    , _groupProvider(provider != nullptr ? provider : this) {}

std::string ABTestSelector::GetCohort(const Variants& variants) {
    // Must be set before the provider is asked: GetAbTestGroup takes no arguments and reads the
    // variants from this member.
    _availableVariants = variants;
    std::string cohort = _groupProvider->GetAbTestGroup();
    if (cohort.empty() || !CohortExists(cohort, variants))
        cohort = DefaultGroupKey;
    // The default is stored as well, so the next start does not draw again. A stored cohort whose
    // variant is gone is overwritten here and does not return with the variant.
    _store.SetString(TestGroupKey, cohort);
    // A failed flush is only logged; the cohort still applies to this run.
    if (const engine::FlushResult flushed = _store.Flush(); !flushed)
        _log.Error(kLogSource, "the cohort \"{}\" could not be stored: {}", cohort, flushed.error);
    return cohort;
}

std::string ABTestSelector::CurrentCohort() const {
    return _store.GetString(TestGroupKey, DefaultGroupKey);
}

bool ABTestSelector::HasCurrentCohort() const {
    return _store.HasKey(TestGroupKey);
}

std::string ABTestSelector::GetAbTestGroup() {
    if (IsNewInstallation())
        return PickNewCohort(_availableVariants);
    const std::string stored = _store.GetString(TestGroupKey);
    if (stored.empty())
        return DefaultGroupKey;
    return CohortExists(stored, _availableVariants) ? stored : DefaultGroupKey;
}

std::string ABTestSelector::PickNewCohort(const Variants& variants) {
    const int count = static_cast<int>(variants.size());
    // One slot more than there are variants, and the last one means the default: 3 variants give a
    // draw from 0 to 3, a chance of 1 in 4 each. A null entry counts as the default too.
    const int drawn = _random.Range(0, count + 1);
    if (drawn == count || !variants[static_cast<std::size_t>(drawn)])
        return DefaultGroupKey;
    return variants[static_cast<std::size_t>(drawn)]->name();
}

bool ABTestSelector::CohortExists(std::string_view name, const Variants& variants) {
    // The default group is valid without a variant of that name.
    if (name == DefaultGroupKey)
        return true;
    for (const auto& variant : variants)
        if (variant && variant->name() == name)
            return true;
    return false;
}

bool ABTestSelector::IsNewInstallation() const {
    return !_store.HasKey(TestGroupKey);
}

} // namespace Ostrel::Common
