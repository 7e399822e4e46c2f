// The one way health falls and the one way it rises.
#pragma once

class GameEntity;

namespace Ostrel {

struct CombatUtils {
    // Takes damage off a living target's health, never below 0; a Dead target
    // or one without health takes nothing. True when health was replaced.
    static bool ApplyDamage(GameEntity& target, int damage);
    // Raises a living entity's health by amount, never above its maximum. A
    // Dead entity, or one at 0 not yet marked Dead, is never healed: a heal
    // landing between the death and the check that ends the run would
    // otherwise lift the captain back above 0.
    static bool Heal(GameEntity& target, int amount);
};

} // namespace Ostrel
