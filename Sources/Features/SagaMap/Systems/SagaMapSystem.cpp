/*
 * Assembles the saga map feature from its systems, each built on the same contexts.
 */
#include "Sources/Features/SagaMap/Systems/SagaMapSystem.h"

#include "Sources/Features/SagaMap/Systems/SagaMapSystems.h"

#include <memory>

namespace Ostrel {

SagaMapSystem::SagaMapSystem(Contexts& contexts)
    : InjectableFeature("SagaMapSystem") {
    // The systems that issue requests precede those that handle them, and the one that waits
    // follows the one that starts the load.
    Add(std::make_unique<InitialSagaMapLoadSystem>(contexts));
    Add(std::make_unique<OnTitleScreenSagaMapUnloadSystem>(contexts));
    Add(std::make_unique<SagaMapLoadSystem>(contexts));
    Add(std::make_unique<SagaMapUnloadSystem>(contexts));
    Add(std::make_unique<WaitForSagaMapLoadSystem>(contexts));
    Add(std::make_unique<SagaMapPreviousZoneLevelTargetSystem>(contexts));
}

} // namespace Ostrel
