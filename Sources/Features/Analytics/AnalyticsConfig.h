#pragma once

#include "Engine/Assets/Fields.h"

namespace Ostrel {

// Settings of the analytics SDK; the game itself reads none of them.
struct AnalyticsConfig : engine::Asset {
    bool requestTrackingAuthorizationOnIOS = false;

    static void DescribeFields(engine::FieldTable<AnalyticsConfig>& fields) {
        fields.Add("requestTrackingAuthorizationOnIOS", &AnalyticsConfig::requestTrackingAuthorizationOnIOS);
    }
};

} // namespace Ostrel
