/*
 * Points CleanupGroupSystem at the ui context's Destroyed group; the inherited Cleanup and default
 * Destroy do the rest, without scene object handling.
 */
#pragma once

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Destroy/Systems/CleanupGroupSystem.h"
#include "Sources/Generated/Ui/UiMatcher.h"

namespace Ostrel {

// Destroys every ui entity flagged Destroyed.
class DestroyedUiEntitiesCleanupSystem final : public CleanupGroupSystem<UiEntity> {
public:
    explicit DestroyedUiEntitiesCleanupSystem(Contexts& contexts)
        : CleanupGroupSystem(contexts.ui().GetGroup(UiMatcher::Destroyed())) {}
};

} // namespace Ostrel
