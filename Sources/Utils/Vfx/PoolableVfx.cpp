/*
 * Starts a pooled particle effect and times its way back to the pool. Awake and OnRecycle both
 * lead to Initialize, which looks up the particle system, clears the state of the last use and
 * schedules the return for the timed modes. An effect tied to an entity is watched by Update
 * instead, which stops emission and schedules the return once the entity is no longer valid. Both
 * ways end in ReturnAfter, which despawns through the injected pool service.
 */
#include "Sources/Utils/Vfx/PoolableVfx.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"

namespace Ostrel {

void PoolableVfx::DescribeFields(engine::FieldTable<PoolableVfx>& fields) {
    fields.Add("destroyMode", &PoolableVfx::destroyMode, "When the effect goes back to the pool");
    fields.Add("destroyTime", &PoolableVfx::destroyTime, "Seconds of the timed modes");
    fields.Add("playOnSpawn", &PoolableVfx::playOnSpawn, "Play the particles when spawned");
}

void PoolableVfx::Inject(engine::InjectContext& context) {
    if (auto* pool = context.TryResolve<GameplayObjectPoolService>())
        Init(*pool);
}

void PoolableVfx::Init(GameplayObjectPoolService& objectPoolService) {
    _objectPoolService = &objectPoolService;
}

void PoolableVfx::Initialize() {
    auto* system = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    _particleSystem =
        system ? engine::Ref<engine::ParticleSystem>(*system) : engine::Ref<engine::ParticleSystem>();
    // Cleared before the mode is looked at below, because ScheduleReturn sets _returnScheduled
    // again and a later reset would lose that mark.
    _connectedEntity = GameEntityReference();
    _returnScheduled = false;
    if (system != nullptr && playOnSpawn)
        system->Play();
    // The end of the particles is not observed: the wait is the system's duration as read here,
    // and without a system that mode schedules nothing.
    if (destroyMode == DestroyMode::DestroyAfterTime)
        ScheduleReturn(destroyTime);
    else if (destroyMode == DestroyMode::DestroyOnParticleSystemFinished && system != nullptr)
        ScheduleReturn(system->duration);
}

void PoolableVfx::Play() {
    if (engine::ParticleSystem* system = _particleSystem.Get())
        system->Play();
}

void PoolableVfx::ConnectWithEntityLifecycle(GameEntity* entity) {
    _connectedEntity = GameEntityReference(entity);
    destroyMode = DestroyMode::StopWithEntityAndDestroyDelayed;
}

void PoolableVfx::Update() {
    if (destroyMode != DestroyMode::StopWithEntityAndDestroyDelayed || _returnScheduled ||
        _connectedEntity.IsValid())
        return;
    if (engine::ParticleSystem* system = _particleSystem.Get())
        system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmitting);
    ScheduleReturn(destroyTime);
}

void PoolableVfx::ScheduleReturn(float seconds) {
    // An inactive object starts no routine and leaves _returnScheduled false.
    if (!gameObject().activeInHierarchy())
        return;
    // Marks the wait as running, so that Update schedules one return and not another on each
    // frame.
    _returnScheduled = true;
    StartRoutine(ReturnAfter(seconds));
}

engine::Task<> PoolableVfx::ReturnAfter(float seconds) {
    co_await runtime().WaitForSeconds(seconds);
    if (_objectPoolService != nullptr) {
        _objectPoolService->Despawn(gameObject());
        co_return;
    }
    runtime().log().Warning(kLogSource, "'{}' has no pool to return to; it is deactivated",
                            gameObject().name());
    gameObject().SetActive(false);
}

} // namespace Ostrel
