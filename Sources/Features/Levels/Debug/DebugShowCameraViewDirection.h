#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

namespace engine {
class DebugDraw;
}

namespace Ostrel {

// A developer view of where the level's camera looks from: every frame, a
// red sphere of radius 0.5 and a red arrow 3 units long pointing forward
// (head 1 long at 20 degrees), 15 units above and 15 behind each direct child
// of the object named "Chunks" (or at the origin when there is none or it
// has no children), drawn into the debug-draw recorder when one is bound.
class DebugShowCameraViewDirection
    : public engine::Cloneable<DebugShowCameraViewDirection, engine::Behaviour>,
      public engine::IInjectable {
public:
    static constexpr const char* kChunksName = "Chunks";

    void Inject(engine::InjectContext& context) override;
    void SetDebugDraw(engine::DebugDraw* draw) { _draw = draw; }

    // Draws the markers now.
    void DrawMarkers();

protected:
    void LateUpdate() override { DrawMarkers(); }

private:
    engine::DebugDraw* _draw = nullptr;
};

} // namespace Ostrel
