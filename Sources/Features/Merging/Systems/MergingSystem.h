#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Looks for a group of three mergeable units whenever one joins the crew, and
// merges the marked group when the merge window asks for it.
class MergingSystem final : public InjectableFeature {
public:
    explicit MergingSystem(Contexts& contexts);
};

} // namespace Ostrel
