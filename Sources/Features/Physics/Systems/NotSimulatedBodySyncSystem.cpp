/*
 * Copies the pose of each NotSimulated entity from its transform into its components and works out
 * its velocity from the distance moved since the last snapshot. Along the way it warns about
 * entities that are interpolated as well. Inject or Init must supply the timer before the first
 * Execute, which uses it unchecked; the log may be null.
 */
#include "Sources/Features/Physics/Systems/NotSimulatedBodySyncSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {
namespace {

// Execute writes to these components without further tests, so an entity lacking even one is
// skipped whole.
bool HasEverythingSynced(const GameEntity& entity) {
    return entity.hasTransform() && entity.hasPosition() && entity.hasRotation() &&
           entity.hasPhysicsSnapshot() && entity.hasVelocity() && entity.hasAngularVelocity();
}

} // namespace

NotSimulatedBodySyncSystem::NotSimulatedBodySyncSystem(Contexts& contexts)
    : _contexts(contexts)
    , _group(contexts.game().GetGroup(GameMatcher::NotSimulated())) {}

void NotSimulatedBodySyncSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>(), &context.Resolve<engine::Runtime>().log());
}

void NotSimulatedBodySyncSystem::Init(FrameTimer& frameTimer, engine::Log* log) {
    _frameTimer = &frameTimer;
    _log = log;
}

void NotSimulatedBodySyncSystem::Execute() {
    const float t = _frameTimer->SimulationTime();
    const float step = _frameTimer->SimulationStep();
    _group.GetEntities(_buffer);
    for (GameEntity* entity : _buffer) {
        // This comes before the completeness check, so an entity with missing components is warned
        // about too.
        if (entity->isInterpolated())
            WarnIfInterpolated(*entity);
        if (!HasEverythingSynced(*entity))
            continue;
        const engine::Transform* transform = entity->transform().instance.Get();
        if (transform == nullptr)
            continue;
        const glm::vec3 p = transform->position();
        const glm::quat r = transform->rotation();
        entity->position().value = p;
        entity->rotation().value = r;
        auto& snapshot = entity->physicsSnapshot();
        // The shift must come before the overwrite, because the velocity below reads the last pose
        // from previous. Moving from x = 2.0 to 2.5 in a step of 0.02 gives 25 along x.
        snapshot.previous = snapshot.current;
        snapshot.current = PhysicsSnapshot{t, p, r};
        // A step of length 0 (time scale 0) moves nothing: the velocity is zero, not a division by 0.
        entity->velocity().value = step > 0.0f ? (p - snapshot.previous.position) / step : glm::vec3(0.0f);
        // Turning is not measured: the angular velocity stays zero even when the rotation has
        // changed.
        entity->angularVelocity().value = glm::vec3(0.0f);
    }
    _buffer.clear();
}

// Warns once for as long as an entity keeps both flags, though Execute calls this every step.
void NotSimulatedBodySyncSystem::WarnIfInterpolated(GameEntity& entity) {
    // Stale entries go first, so an entity that was pruned after losing a flag can be warned about
    // again, and a reused one counts as new. The creation index tells it from the earlier entity
    // at the same address.
    std::erase_if(_warned, [](const std::pair<GameEntity*, int>& warned) {
        return !warned.first->isEnabled() || warned.first->creationIndex() != warned.second ||
               !warned.first->isNotSimulated() || !warned.first->isInterpolated();
    });
    for (const auto& [warnedEntity, creationIndex] : _warned) {
        if (warnedEntity == &entity && creationIndex == entity.creationIndex())
            return;
    }
    // The entity is remembered even when there is no log to write to.
    _warned.emplace_back(&entity, entity.creationIndex());
    if (_log == nullptr)
        return;
    const engine::GameObject* object =
        entity.hasSceneObject() ? entity.sceneObject().instance.Get() : nullptr;
    _log->Warning(
        kLogSource,
        "entity {} (\"{}\") is both NotSimulated and Interpolated: the interpolation overrides the pose "
        "its owner moves it to",
        entity.creationIndex(), object != nullptr ? object->name() : std::string("no object"));
}

} // namespace Ostrel
