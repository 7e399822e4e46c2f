// Enemies: their configuration and their four special behaviours.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Sources/Features/Resources/ResourceTypes.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Ostrel {

class EnemyConfig final : public engine::Asset {
public:
    std::int32_t health = 0;
    std::int32_t attackPower = 0;
    float attackSpeed = 0.0f;
    float attackRange = 0.0f;
    std::string projectileTemplate;
    float projectileSpeed = 0.0f;
    float projectileJump = 0.0f;
    // Only the amount is read: enemy rewards are always soft currency.
    Resource reward;
    // None, or a kind no system handles, never attacks.
    std::shared_ptr<SpecializationConfig> specialization;

    // Every handled specialization shoots, so its projectiles must move.
    std::string Validate() const override;

    static void DescribeFields(engine::FieldTable<EnemyConfig>& fields) {
        fields.Add("health", &EnemyConfig::health);
        fields.Add("attackPower", &EnemyConfig::attackPower);
        fields.Add("attackSpeed", &EnemyConfig::attackSpeed);
        fields.Add("attackRange", &EnemyConfig::attackRange);
        fields.Add("projectileTemplate", &EnemyConfig::projectileTemplate);
        fields.Add("projectileSpeed", &EnemyConfig::projectileSpeed);
        fields.Add("projectileJump", &EnemyConfig::projectileJump);
        fields.Add("reward", &EnemyConfig::reward);
        fields.Add("specialization", &EnemyConfig::specialization);
    }
};

class EnemiesConfig final : public engine::Asset {
public:
    glm::vec3 projectileStartOffset{0.0f};
    glm::vec3 projectileEndOffset{0.0f};

    static void DescribeFields(engine::FieldTable<EnemiesConfig>& fields) {
        fields.Add("projectileStartOffset", &EnemiesConfig::projectileStartOffset);
        fields.Add("projectileEndOffset", &EnemiesConfig::projectileEndOffset);
    }
};

// Throws a harpoon that hooks into the ship and slows it.
class HarpoonerConfig final : public SpecializationConfig {
public:
    float slowDownStrength = 0.0f;
    float slowDownTime = 0.0f;
    static void DescribeFields(engine::FieldTable<HarpoonerConfig>& fields) {
        fields.Add("slowDownStrength", &HarpoonerConfig::slowDownStrength);
        fields.Add("slowDownTime", &HarpoonerConfig::slowDownTime);
    }
};

// Attacks once, a delay after the ship comes in range, and dies doing so.
class KamikadzeConfig final : public SpecializationConfig {
public:
    float attackDelay = 0.0f;
    std::string hitParticle;
    static void DescribeFields(engine::FieldTable<KamikadzeConfig>& fields) {
        fields.Add("attackDelay", &KamikadzeConfig::attackDelay);
        fields.Add("hitParticle", &KamikadzeConfig::hitParticle);
    }
};

// Poisons the captain: damage every second for a while after the hit.
class AlchemistConfig final : public SpecializationConfig {
public:
    std::int32_t damagePerSecond = 0;
    float damageTime = 0.0f;
    std::string hitParticle;
    static void DescribeFields(engine::FieldTable<AlchemistConfig>& fields) {
        fields.Add("damagePerSecond", &AlchemistConfig::damagePerSecond);
        fields.Add("damageTime", &AlchemistConfig::damageTime);
        fields.Add("hitParticle", &AlchemistConfig::hitParticle);
    }
};

// Attacks faster once its health ratio is at or below the threshold.
class BerserkerConfig final : public SpecializationConfig {
public:
    float healthPercentThreshold = 0.0f;
    float attackSpeed = 0.0f;
    static void DescribeFields(engine::FieldTable<BerserkerConfig>& fields) {
        fields.Add("healthPercentThreshold", &BerserkerConfig::healthPercentThreshold);
        fields.Add("attackSpeed", &BerserkerConfig::attackSpeed);
    }
};

} // namespace Ostrel
