#pragma once

#include "Engine/Di/InjectContext.h"
#include "Sources/Features/Ui/Config/UiConfig.h"

namespace Ostrel {

// The bound UiConfig, or the code's defaults for content without the asset
// (the user-interface installer says so once).
inline const UiConfig& UiConfigOrDefaults(engine::InjectContext& context) {
    if (const UiConfig* config = context.TryResolve<UiConfig>())
        return *config;
    static const UiConfig kDefaults;
    return kDefaults;
}

} // namespace Ostrel
