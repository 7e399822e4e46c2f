#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

#include <glm/vec3.hpp>

class Contexts;

namespace Ostrel {

// Moves its object's transform at a constant velocity each frame (by the
// engine's scaled frame time), only while the game is in Gameplay when
// onlyInGameplay is set: the stand-in for the ship's own movement in samples.
class SampleMover : public engine::Cloneable<SampleMover, engine::Behaviour>, public engine::IInjectable {
public:
    glm::vec3 velocity{0.0f, 0.0f, 1.0f};
    bool onlyInGameplay = true;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }

    static void DescribeFields(engine::FieldTable<SampleMover>& fields) {
        fields.Add("velocity", &SampleMover::velocity, "World units per second");
        fields.Add("onlyInGameplay", &SampleMover::onlyInGameplay);
    }

protected:
    void Update() override;

private:
    Contexts* _contexts = nullptr;
};

} // namespace Ostrel
