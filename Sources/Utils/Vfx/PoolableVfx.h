// A particle effect spawned through the gameplay pool that plays when it is
// taken out and goes back by its destroy mode.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/EntityId/EntityReference.h"
#include "Sources/Features/ObjectPool/IPoolable.h"

#include <string_view>
#include <utility>

namespace engine {
class ParticleSystem;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class GameplayObjectPoolService;

class PoolableVfx final : public engine::Cloneable<PoolableVfx, engine::Behaviour>,
                          public engine::IInjectable,
                          public IPoolable {
public:
    static constexpr std::string_view kLogSource = "PoolableVfx";

    enum class DestroyMode {
        DoNotDestroy = 0,
        DestroyOnParticleSystemFinished = 1,
        DestroyAfterTime = 2,
        StopWithEntityAndDestroyDelayed = 3
    };

    PoolableVfx() = default;
    // A copy keeps the settings; its system and connection are found anew.
    PoolableVfx(const PoolableVfx& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IPoolable(other)
        , destroyMode(other.destroyMode)
        , destroyTime(other.destroyTime)
        , playOnSpawn(other.playOnSpawn) {}
    PoolableVfx& operator=(const PoolableVfx&) = delete;

    DestroyMode destroyMode = DestroyMode::DoNotDestroy;
    float destroyTime = 1.0f;
    bool playOnSpawn = true;

    void Inject(engine::InjectContext& context) override;
    void Init(GameplayObjectPoolService& objectPoolService);

    void Play();
    // Follows the entity's life from now on; the mode stays for later uses.
    void ConnectWithEntityLifecycle(GameEntity* entity);

    void OnRecycle() override { Initialize(); }
    // Returned to the pool (and destroyed as a behaviour): nothing to undo.
    void OnDestroy() override {}

    engine::ParticleSystem* particleSystem() const { return _particleSystem.Get(); }

    static void DescribeFields(engine::FieldTable<PoolableVfx>& fields);

protected:
    void Awake() override { Initialize(); }
    void Update() override;

private:
    void Initialize();
    void ScheduleReturn(float seconds);
    engine::Task<> ReturnAfter(float seconds);

    GameplayObjectPoolService* _objectPoolService = nullptr;
    GameEntityReference _connectedEntity;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    bool _returnScheduled = false;
};

inline constexpr std::pair<std::string_view, PoolableVfx::DestroyMode> kPoolableVfxDestroyModes[] = {
    {"DoNotDestroy", PoolableVfx::DestroyMode::DoNotDestroy},
    {"DestroyOnParticleSystemFinished", PoolableVfx::DestroyMode::DestroyOnParticleSystemFinished},
    {"DestroyAfterTime", PoolableVfx::DestroyMode::DestroyAfterTime},
    {"StopWithEntityAndDestroyDelayed", PoolableVfx::DestroyMode::StopWithEntityAndDestroyDelayed}};
constexpr const auto& EnumEntries(PoolableVfx::DestroyMode) {
    return kPoolableVfxDestroyModes;
}

} // namespace Ostrel
