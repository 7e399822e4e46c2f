/*
 * Shifts the object along world axes by velocity times the frame's delta time; while
 * onlyInGameplay is set, absent contexts, no game state or a state other than Gameplay leaves it
 * in place.
 */
#include "Sources/Features/Physics/Views/SampleMover.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

void SampleMover::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void SampleMover::Update() {
    if (onlyInGameplay) {
        MetaContext* meta = _contexts != nullptr ? &_contexts->meta() : nullptr;
        if (meta == nullptr || !meta->hasGameState() || meta->gameState().current != GameState::Gameplay)
            return;
    }
    transform().Translate(velocity * runtime().time().deltaTime(), engine::Space::World);
}

} // namespace Ostrel
