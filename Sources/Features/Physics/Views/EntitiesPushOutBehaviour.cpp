/*
 * Adds an outward velocity to the entities whose ids the detector on the same object has
 * collected. Awake finds the detector and the transform, Init supplies the services, and each
 * registration with the update service leads to one OnSimulationStep call per step. Registrations
 * are held as scoped handles, so dropping a handle is what ends it.
 */
#include "Sources/Features/Physics/Views/EntitiesPushOutBehaviour.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Features/Physics/Views/EntitiesInsideTriggerDetector.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <glm/geometric.hpp>

namespace Ostrel {
namespace {

// Below this distance from the centre the direction is treated as undefined.
constexpr float kSmallestDistance = 1e-5f;

} // namespace

EntitiesPushOutBehaviour::~EntitiesPushOutBehaviour() {
    Unregister();
}

void EntitiesPushOutBehaviour::Inject(engine::InjectContext& context) {
    // The shared pointer keeps the service alive for as long as the raw pointer set by Init is
    // used.
    _keepUpdateService = context.ResolveShared<UpdateService>();
    Init(context.Resolve<Contexts>(), *_keepUpdateService, context.Resolve<FrameTimer>());
}

void EntitiesPushOutBehaviour::Init(Contexts& contexts, UpdateService& updateService,
                                    FrameTimer& frameTimer) {
    _contexts = &contexts;
    _updateService = &updateService;
    _frameTimer = &frameTimer;
    Register();
}

void EntitiesPushOutBehaviour::Awake() {
    _detector = engine::Ref<EntitiesInsideTriggerDetector>(
        gameObject().GetComponent<EntitiesInsideTriggerDetector>());
    _transform = engine::Ref<engine::Transform>(*this, &transform());
}

void EntitiesPushOutBehaviour::OnDestroy() {
    // A destroyed behaviour is never called again: every registration goes.
    Unregister();
}

void EntitiesPushOutBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) {
    Register();
}

// Dropping the last handle takes back one registration and leaves the others running. The list can
// be empty, since Register adds nothing before Init.
void EntitiesPushOutBehaviour::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) {
    if (!_registrations.empty())
        _registrations.pop_back();
}

void EntitiesPushOutBehaviour::Register() {
    if (_updateService == nullptr)
        return;
    _registrations.push_back(_updateService->Add(static_cast<ISimulationStepListener*>(this)));
}

void EntitiesPushOutBehaviour::Unregister() {
    _registrations.clear();
}

// Does nothing until the detector has a set, which it gets when its entity is first created.
void EntitiesPushOutBehaviour::OnSimulationStep(float /*step*/) {
    const EntitiesInsideTriggerDetector* detector = _detector.Get();
    const engine::Transform* own = _transform.Get();
    if (detector == nullptr || own == nullptr || detector->collectedEntities() == nullptr ||
        _contexts == nullptr)
        return;
    const glm::vec3 c = own->position();
    const float s = _frameTimer->SimulationStep();
    for (const int id : *detector->collectedEntities()) {
        // Ids can outlast their entities in the set, so a failed lookup is normal and is skipped.
        GameEntity* entity = ContextsExtensions::GetEntityWithEntityId(_contexts->game(), id);
        if (entity == nullptr || !entity->hasVelocity() || !entity->hasPosition())
            continue;
        const glm::vec3 d = entity->position().value - c;
        const float length = glm::length(d);
        // Dividing by a zero length would put NaN into the velocity; an entity at the centre gets
        // no push instead.
        const glm::vec3 u = length > kSmallestDistance ? d / length : glm::vec3(0.0f);
        // Distance does not matter, only direction: with a step of 0.02 and force 5, an entity 3
        // units away along x gains 0.1 on x per call.
        entity->velocity().value += s * force * u;
    }
}

} // namespace Ostrel
