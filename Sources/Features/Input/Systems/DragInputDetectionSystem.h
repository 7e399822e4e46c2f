#pragma once

#include "Sources/Features/Input/Systems/TouchPassSystem.h"

namespace Ostrel {

// Adds each input step's movement of a touch (in inches) to its Drag, which
// the fixed step's reset clears. The pass ends at the first touch (in the
// group's order) that is neither down nor released this frame, or whose
// history holds fewer than two samples.
class DragInputDetectionSystem final : public TouchPassSystem {
public:
    explicit DragInputDetectionSystem(Contexts& contexts)
        : TouchPassSystem(contexts) {}

protected:
    bool Visit(InputEntity& entity, TouchInternalData& data) override;
};

} // namespace Ostrel
