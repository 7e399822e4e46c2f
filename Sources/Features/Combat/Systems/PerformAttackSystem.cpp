/*
 * Turns attack requests into pooled projectiles moved by tweens. Launch resolves both entity ids,
 * spawns the projectile and files a Flight under a fresh id; when the tween completes, Arrive
 * looks up that id, deals the direct hit, returns the projectile and stamps the request with the
 * place and time of landing. Requests with AOEAttack or DOTAttack live on for the systems that
 * wait for that stamp. Entities can go while a projectile flies, so a Flight keeps creation
 * indices beside its pointers. Init must run before the first launch.
 */
#include "Sources/Features/Combat/Systems/PerformAttackSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/Utils/VxEngineExtensions.h"
#include "Sources/Features/Combat/CombatUtils.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/SceneObjectEntity/EntityTransform.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Ostrel {

namespace {

// The jump of a projectile rises along +z.
const glm::vec3 kArcUp{0.0f, 0.0f, 1.0f};

// Tells whether the pointer still stands for the entity seen at launch. The creation index exposes
// an entity object that has since been given to a new entity, which the pointer alone would not.
bool Same(GameEntity* entity, int creationIndex) {
    return entity != nullptr && entity->isEnabled() && entity->creationIndex() == creationIndex;
}

} // namespace

PerformAttackSystem::PerformAttackSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts) {}

// The completion callbacks capture this, so no tween may outlive the system.
PerformAttackSystem::~PerformAttackSystem() {
    for (auto& [id, flight] : _inFlight)
        flight.tween.Kill();
}

void PerformAttackSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameplayObjectPoolService>(), context.Resolve<engine::tween::TweenManager>(),
         context.Resolve<FrameTimer>(), context.Resolve<engine::Runtime>().log(),
         &context.Resolve<ContextService>());
}

void PerformAttackSystem::Init(GameplayObjectPoolService& pool, engine::tween::TweenManager& tweens,
                               const FrameTimer& timer, engine::Log& log, ContextService* contextService) {
    _pool = &pool;
    _tweens = &tweens;
    _timer = &timer;
    _log = &log;
    // Without a context service nothing is hooked up, and the owner has to call
    // ReturnProjectilesInFlight itself before a reset.
    if (contextService != nullptr)
        _resetConnection = contextService->onBeforeContextReset.Connect([this](ecs::ContextBase& context) {
            // The signal passes whichever context is being reset; projectiles belong to the game
            // context alone.
            if (&context == static_cast<ecs::ContextBase*>(&_contexts.game()))
                ReturnProjectilesInFlight();
        });
}

std::unique_ptr<ecs::Collector<GameEntity>>
PerformAttackSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::AttackRequest(), ecs::GroupEvent::Added);
}

void PerformAttackSystem::Execute(const std::vector<GameEntity*>& entities) {
    for (GameEntity* request : entities)
        Launch(*request);
}

void PerformAttackSystem::Launch(GameEntity& request) {
    const AttackData& data = request.attackRequest().data;
    GameEntity* source = ContextsExtensions::GetEntityWithEntityId(_contexts.game(), data.sourceID);
    GameEntity* target = ContextsExtensions::GetEntityWithEntityId(_contexts.game(), data.targetID);
    engine::Transform* sourceTransform = TransformOf(source);
    engine::Transform* targetTransform = TransformOf(target);
    engine::GameObject* projectileTemplate = data.projectileTemplate.Get();
    // An attack whose shooter or target went before it could leave has nothing to fly between.
    if (sourceTransform == nullptr || targetTransform == nullptr || projectileTemplate == nullptr) {
        request.isDestroyed(true);
        return;
    }
    const glm::vec3 start = sourceTransform->position() + data.startOffset;
    const glm::vec3 end = targetTransform->position() + data.finishOffset;
    engine::GameObject& projectile =
        _pool->Spawn(*projectileTemplate, start, glm::quat(1, 0, 0, 0), glm::vec3(1.0f), nullptr, false);
    ClearTrail(projectile, *projectileTemplate);
    const float distance = glm::distance(start, end);
    // A distance of 12 at speed 8 gives a duration of 1.5. A speed of 0 or less gives 0 instead of
    // a division by zero or a negative time.
    const float duration = data.projectileSpeed > 0.0f ? distance / data.projectileSpeed : 0.0f;
    // Ids count up and are not reused, so a late callback cannot find another shot's flight.
    const std::uint64_t id = _nextFlightId++;
    Flight& flight = _inFlight[id];
    flight.request = &request;
    flight.requestCreation = request.creationIndex();
    flight.target = target;
    flight.targetCreation = target->creationIndex();
    flight.projectile = engine::Ref<engine::GameObject>(projectile);
    flight.end = end;
    flight.tween = VxEngineExtensions::TweenVectorJump(*_tweens, projectile.transform(), end, kArcUp,
                                                       data.projectileJump, duration);
    // Captures the id, not the Flight: the entry may be gone from the map by the time the tween
    // completes.
    flight.tween.OnComplete([this, id] { Arrive(id); });
}

void PerformAttackSystem::ClearTrail(engine::GameObject& projectile,
                                     const engine::GameObject& projectileTemplate) {
    // A pooled projectile may carry the trail of its last flight, which would streak across to the
    // new start.
    if (auto* trail = projectile.GetComponentInChildren<engine::TrailRenderer>(true)) {
        trail->Clear();
        return;
    }
    // The insert succeeds once per template id, which limits the warning to one per template.
    if (_templatesWarnedWithoutTrail.insert(static_cast<std::uint64_t>(projectileTemplate.instanceId()))
            .second)
        _log->Warning(kLogSource, "projectile template \"{}\" has no trail renderer",
                      projectileTemplate.name());
}

void PerformAttackSystem::Arrive(std::uint64_t flightId) {
    auto found = _inFlight.find(flightId);
    // The flight was already handed back, for example by a reset.
    if (found == _inFlight.end())
        return;
    // Taken out of the map before anything else is called, so a reset set off by the calls below
    // cannot despawn the same projectile a second time.
    const Flight flight = std::move(found->second);
    _inFlight.erase(found);
    engine::GameObject* projectile = flight.projectile.Get();
    // A request gone by now (a reset of the level) only gives its projectile back.
    if (!Same(flight.request, flight.requestCreation) || !flight.request->hasAttackRequest()) {
        if (projectile != nullptr)
            _pool->Despawn(*projectile);
        return;
    }
    GameEntity& request = *flight.request;
    // Copied, because the damage and spawn calls below may set off changes to the request.
    const AttackData data = request.attackRequest().data;
    const bool overTime = request.hasDOTAttack();
    // A target replaced or gone since launch takes no damage, but the effect and the landing stamp
    // still follow, so area damage can work from the landing point.
    if (Same(flight.target, flight.targetCreation))
        CombatUtils::ApplyDamage(*flight.target, data.damage);
    if (engine::GameObject* hitTemplate = data.hitParticle.Get())
        SpawnHitParticle(flight, *hitTemplate, overTime);
    if (projectile != nullptr)
        _pool->Despawn(*projectile);
    // The position goes in before the timestamp: the timestamp is what triggers area damage, which
    // reads the position as its fallback centre.
    request.ReplacePosition(flight.end);
    request.ReplaceAttackHitTimestamp(_timer->ScaledTime());
    // Area and over-time requests are left for their own systems to end.
    if (!request.hasAOEAttack() && !overTime)
        request.isDestroyed(true);
}

void PerformAttackSystem::SpawnHitParticle(const Flight& flight, engine::GameObject& hitTemplate,
                                           bool ridesOnTarget) {
    // An over-time effect is attached to the target so that it follows it; other effects, and
    // those whose target is gone, get no parent.
    engine::Transform* parent = nullptr;
    if (ridesOnTarget && Same(flight.target, flight.targetCreation))
        parent = TransformOf(flight.target);
    const engine::Transform& pose = hitTemplate.transform();
    _pool->Spawn(hitTemplate, flight.end, pose.localRotation(), pose.localScale(), parent, false);
}

void PerformAttackSystem::ReturnProjectilesInFlight() {
    // Walk a moved-out copy: despawning may run callbacks that touch the map.
    auto flights = std::move(_inFlight);
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
    _inFlight.clear();
    for (auto& [id, flight] : flights) {
        // Killed before the despawn, so the tween can neither move a projectile the pool has taken
        // back nor call Arrive for it.
        flight.tween.Kill();
        if (engine::GameObject* projectile = flight.projectile.Get())
            _pool->Despawn(*projectile);
    }
}

} // namespace Ostrel
