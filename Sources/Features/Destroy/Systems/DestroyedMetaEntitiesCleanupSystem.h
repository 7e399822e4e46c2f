/*
 * Supplies the meta context's Destroyed group to CleanupGroupSystem and keeps its default Destroy,
 * so the sweep calls the entity's own Destroy.
 */
#pragma once

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Destroy/Systems/CleanupGroupSystem.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

// Destroys every meta entity flagged Destroyed.
class DestroyedMetaEntitiesCleanupSystem final : public CleanupGroupSystem<MetaEntity> {
public:
    explicit DestroyedMetaEntitiesCleanupSystem(Contexts& contexts)
        : CleanupGroupSystem(contexts.meta().GetGroup(MetaMatcher::Destroyed())) {}
};

} // namespace Ostrel
