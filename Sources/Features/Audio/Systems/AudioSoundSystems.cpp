/*
 * Answers two ECS events with simple sounds: a game result added in the meta context plays the win
 * or lose clip, and an ultimate attack request added in the game context plays its own clip. Each
 * system receives the config and the audio service through Inject, which passes them to Init, and
 * plays nothing before that.
 */
#include "Sources/Features/Audio/Systems/AudioSoundSystems.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Audio/Configs/AudioConfig.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

PlayerGameResultSoundSystem::PlayerGameResultSoundSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

void PlayerGameResultSoundSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<AudioConfig>(), context.Resolve<AudioService>());
}

// Sets both pointers together, which is why Execute tests only _audio before it uses _config.
void PlayerGameResultSoundSystem::Init(AudioConfig& config, AudioService& audio) {
    _config = &config;
    _audio = &audio;
}

std::unique_ptr<ecs::Collector<MetaEntity>>
PlayerGameResultSoundSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameResult(), ecs::GroupEvent::Added);
}

void PlayerGameResultSoundSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    // The result is read from the context and not from the collected entities, so its presence is
    // checked on the context too.
    if (_audio == nullptr || !_contexts.meta().hasGameResult())
        return;
    switch (_contexts.meta().gameResult().value) {
    case GameResult::Success:
        _audio->PlaySimple(_config->clips.playerWin.get());
        break;
    case GameResult::Failure:
        _audio->PlaySimple(_config->clips.playerLose.get());
        break;
    default:
        break;
    }
}

UltimateAttackSoundSystem::UltimateAttackSoundSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game()) {}

void UltimateAttackSoundSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<AudioConfig>(), context.Resolve<AudioService>());
}

void UltimateAttackSoundSystem::Init(AudioConfig& config, AudioService& audio) {
    _config = &config;
    _audio = &audio;
}

std::unique_ptr<ecs::Collector<GameEntity>>
UltimateAttackSoundSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::UltimateAttackRequest(), ecs::GroupEvent::Added);
}

void UltimateAttackSoundSystem::Execute(const std::vector<GameEntity*>& entities) {
    // Three requests collected in one step still give one sound, not three stacked copies.
    if (_audio != nullptr && !entities.empty())
        _audio->PlaySimple(_config->clips.ultimateAttack.get());
}

} // namespace Ostrel
