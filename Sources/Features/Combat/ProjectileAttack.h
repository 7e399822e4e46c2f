// The part of an attack request that units and enemies fill the same way: the
// projectile their own config names, how it flies, where it leaves and lands
// (their side's config) and the hit effect.
#pragma once

#include "Sources/Features/Combat/AttackData.h"

#include <string>

namespace engine {
class SceneManager;
}

namespace Ostrel {

// The template of that id, or none for an empty id, no scene manager or an id
// the scene manager does not know (the shot then flies without one).
engine::Ref<engine::GameObject> CombatTemplate(engine::SceneManager* templates, const std::string& id);

template <typename TShooterConfig, typename TSideConfig>
AttackData ProjectileAttack(const TShooterConfig& shooter, const TSideConfig& side,
                            engine::SceneManager* templates, const std::string& hitParticle) {
    AttackData data;
    data.projectileTemplate = CombatTemplate(templates, shooter.projectileTemplate);
    data.projectileSpeed = shooter.projectileSpeed;
    data.projectileJump = shooter.projectileJump;
    data.startOffset = side.projectileStartOffset;
    data.finishOffset = side.projectileEndOffset;
    data.hitParticle = CombatTemplate(templates, hitParticle);
    return data;
}

} // namespace Ostrel
