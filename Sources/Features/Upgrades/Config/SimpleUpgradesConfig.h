#pragma once

#include "Engine/Assets/Fields.h"

#include <vector>

namespace Ostrel {

// Row k: the price of the purchase that takes a track from level k - 1 to k,
// and the bonus at level k.
struct SimpleUpgradeLevel {
    float bonus = 0.0f;
    int price = 0;

    static void DescribeFields(engine::FieldTable<SimpleUpgradeLevel>& fields) {
        fields.Add("bonus", &SimpleUpgradeLevel::bonus);
        fields.Add("price", &SimpleUpgradeLevel::price);
    }
};

// The captain's three upgrade tracks.
struct SimpleUpgradesConfig : engine::Asset {
    std::vector<SimpleUpgradeLevel> health;
    std::vector<SimpleUpgradeLevel> damage;
    std::vector<SimpleUpgradeLevel> attackSpeed;

    static void DescribeFields(engine::FieldTable<SimpleUpgradesConfig>& fields) {
        fields.Add("health", &SimpleUpgradesConfig::health);
        fields.Add("damage", &SimpleUpgradesConfig::damage);
        fields.Add("attackSpeed", &SimpleUpgradesConfig::attackSpeed);
    }
};

} // namespace Ostrel
