#pragma once

#include "Sources/Features/Input/Systems/TouchPassSystem.h"

namespace Ostrel {

// Writes Pressed while a touch is down, Released from its release, and the
// Tap, SlowTap and MultiTap gestures of a release. A press is shown with
// thisFrame true until a fixed step has seen it, so every press reaches
// exactly one fixed step that way: also one made in a frame that ran no fixed
// step, and one released before any fixed step ran (it then shows Pressed
// beside Released until that step's reset).
class TapInputDetectionSystem final : public TouchPassSystem {
public:
    explicit TapInputDetectionSystem(Contexts& contexts)
        : TouchPassSystem(contexts) {}

protected:
    bool Visit(InputEntity& entity, TouchInternalData& data) override;

private:
    void DetectPressAndRelease(InputEntity& entity, const TouchInternalData& data);
    void DetectTaps(InputEntity& entity, const TouchInternalData& data);
};

} // namespace Ostrel
