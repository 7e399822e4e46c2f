/*
 * Hands the input context's Destroyed group to CleanupGroupSystem, whose Cleanup does the sweep;
 * Destroy is not overridden, so entities are destroyed directly.
 */
#pragma once

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Destroy/Systems/CleanupGroupSystem.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

// Destroys every input entity flagged Destroyed.
class DestroyedInputEntitiesCleanupSystem final : public CleanupGroupSystem<InputEntity> {
public:
    explicit DestroyedInputEntitiesCleanupSystem(Contexts& contexts)
        : CleanupGroupSystem(contexts.input().GetGroup(InputMatcher::Destroyed())) {}
};

} // namespace Ostrel
