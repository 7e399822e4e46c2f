/*
 * Assembles the feature from two child systems built on the same contexts; the feature owns them
 * and gets the start reporter before the finish reporter.
 */
#include "Sources/Features/Analytics/Systems/AnalyticsSystem.h"

#include "Sources/Features/Analytics/Systems/OnLevelFinishedAnalyticsSystem.h"
#include "Sources/Features/Analytics/Systems/OnLevelStartedAnalyticsSystem.h"

#include <memory>

namespace Ostrel {

AnalyticsSystem::AnalyticsSystem(Contexts& contexts)
    : InjectableFeature("AnalyticsSystem") {
    Add(std::make_unique<OnLevelStartedAnalyticsSystem>(contexts));
    Add(std::make_unique<OnLevelFinishedAnalyticsSystem>(contexts));
}

} // namespace Ostrel
