/*
 * Changes health through ReplaceHealth, with the sums done in 64 bits so that extreme values
 * cannot overflow before they are clamped.
 */
#include "Sources/Features/Combat/CombatUtils.h"

#include "Sources/Generated/Game/GameEntity.h"

#include <algorithm>
#include <cstdint>

namespace Ostrel {

bool CombatUtils::ApplyDamage(GameEntity& target, int damage) {
    if (target.isDead() || !target.hasHealth())
        return false;
    const std::int64_t current = target.health().value;
    // Negative damage counts as 0. Health 30 less damage 50 gives -20, stored as 0.
    const std::int64_t left = current - std::max(damage, 0);
    target.ReplaceHealth(static_cast<int>(std::max<std::int64_t>(left, 0)));
    return true;
}

bool CombatUtils::Heal(GameEntity& target, int amount) {
    if (target.isDead() || !target.hasHealth() || target.health().value <= 0)
        return false;
    // Without MaxHealth the current health is the cap, so the heal changes nothing yet returns
    // true.
    const int maximum = target.hasMaxHealth() ? target.maxHealth().value : target.health().value;
    const std::int64_t raised = static_cast<std::int64_t>(target.health().value) + std::max(amount, 0);
    target.ReplaceHealth(static_cast<int>(std::min<std::int64_t>(raised, maximum)));
    return true;
}

} // namespace Ostrel
