#pragma once

#include "Engine/Assets/Fields.h"

namespace Ostrel {

// How the ship sails and earns during a run.
struct ShipConfig : engine::Asset {
    float speed = 0.0f;
    // Degrees about the up axis from the forward axis.
    float shipAngle = 0.0f;
    float softCurrencyGenerationSpeed = 0.0f;
    float range = 0.0f;

    static void DescribeFields(engine::FieldTable<ShipConfig>& fields) {
        fields.Add("speed", &ShipConfig::speed);
        fields.Add("shipAngle", &ShipConfig::shipAngle);
        fields.Add("softCurrencyGenerationSpeed", &ShipConfig::softCurrencyGenerationSpeed);
        fields.Add("range", &ShipConfig::range);
    }
};

} // namespace Ostrel
