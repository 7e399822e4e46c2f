#include "Sources/Features/Merging/Systems/MergingSystem.h"

#include "Sources/Features/Merging/Systems/DissolveBrokenMergeGroupSystem.h"
#include "Sources/Features/Merging/Systems/FindUnitsToMergeSystem.h"
#include "Sources/Features/Merging/Systems/MergeUnitsSystem.h"

namespace Ostrel {

MergingSystem::MergingSystem(Contexts& contexts)
    : InjectableFeature("MergingSystem") {
    auto merge = std::make_unique<MergeUnitsSystem>(contexts);
    // First, so a unit replaced this step frees its group before the new unit searches.
    Add(std::make_unique<DissolveBrokenMergeGroupSystem>(contexts, *merge));
    Add(std::make_unique<FindUnitsToMergeSystem>(contexts));
    Add(std::move(merge));
}

} // namespace Ostrel
