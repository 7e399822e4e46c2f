/*
 * Checks an enemy's configuration and returns the complaint as text, empty when it is valid.
 */
#include "Sources/Features/Enemies/EnemyTypes.h"

namespace Ostrel {

std::string EnemyConfig::Validate() const {
    const SpecializationConfig* kind = specialization.get();
    // A cast of null gives null, so an enemy without a specialization passes at any speed.
    const bool shoots = dynamic_cast<const EmptySpecializationConfig*>(kind) != nullptr ||
                        dynamic_cast<const HarpoonerConfig*>(kind) != nullptr ||
                        dynamic_cast<const KamikadzeConfig*>(kind) != nullptr ||
                        dynamic_cast<const AlchemistConfig*>(kind) != nullptr ||
                        dynamic_cast<const BerserkerConfig*>(kind) != nullptr;
    // Negated rather than `<= 0`, so that NaN is refused too.
    if (shoots && !(projectileSpeed > 0.0f))
        return "projectileSpeed must be above 0 for an enemy that shoots, found " +
               std::to_string(projectileSpeed);
    return {};
}

} // namespace Ostrel
