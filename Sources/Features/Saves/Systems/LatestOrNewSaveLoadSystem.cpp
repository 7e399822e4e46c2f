/*
 * Reacts to the GameState component being added and picks the save to play with. GetTrigger and
 * Filter choose the entities, and Execute asks the storage for the latest save or a new one, then
 * loads it by name.
 */
#include "Sources/Features/Saves/Systems/LatestOrNewSaveLoadSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Features/Saves/Utils/SaveUtils.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

LatestOrNewSaveLoadSystem::LatestOrNewSaveLoadSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _clock(&SaveUtils::LocalNow) {}

void LatestOrNewSaveLoadSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>(), context.Resolve<GameStateConfig>());
}

void LatestOrNewSaveLoadSystem::Init(IStorageService& storage, GameStateConfig& gameStateConfig) {
    _storage = &storage;
    _gameStateConfig = &gameStateConfig;
}

std::unique_ptr<ecs::Collector<MetaEntity>>
LatestOrNewSaveLoadSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

// The component may have been removed between collection and execution, and Execute reads it
// unchecked.
bool LatestOrNewSaveLoadSystem::Filter(MetaEntity& entity) {
    return entity.hasGameState();
}

void LatestOrNewSaveLoadSystem::Execute(const std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        const auto& state = entity->gameState();
        // With skipTitleScreen set, a change from None to any state passes; without it, only
        // arrival at TitleScreen does.
        const bool valid = (_gameStateConfig->skipTitleScreen && state.previous == GameState::None) ||
                           state.current == GameState::TitleScreen;
        // A save that is already current stays, so coming back to the title screen does not load
        // again.
        if (!valid || _storage->GetCurrentSave() != nullptr) {
            continue;
        }
        std::shared_ptr<ISave> save = _storage->GetLatestSave();
        if (save == nullptr) {
            save = _storage->CreateNew(SaveUtils::CreateSaveName(_clock()));
        }
        _storage->Load(save->Name());
    }
}

} // namespace Ostrel
