/*
 * Two reactive systems that turn ECS events into sounds, one on the meta context and one on the
 * game context. In each, GetTrigger chooses what is collected, Filter drops entities that no
 * longer carry the component, and Execute plays the clip. Inject or Init has to come first, or
 * Execute stays silent.
 */
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class AudioService;
struct AudioConfig;

// Plays the win or lose sound when a level's result is set; other results
// are silent.
class PlayerGameResultSoundSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit PlayerGameResultSoundSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(AudioConfig& config, AudioService& audio);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasGameResult(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    // Needed because Execute reads the result from the meta context; the contexts must outlive the
    // system.
    Contexts& _contexts;
    // Null until Init and not owned.
    AudioConfig* _config = nullptr;
    AudioService* _audio = nullptr;
};

// Plays the ultimate's sound once per step that collected any request.
class UltimateAttackSoundSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    explicit UltimateAttackSoundSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(AudioConfig& config, AudioService& audio);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.isUltimateAttackRequest(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    // Set together with _audio in Init, so a non-null _audio implies a config.
    AudioConfig* _config = nullptr;
    AudioService* _audio = nullptr;
};

} // namespace Ostrel
