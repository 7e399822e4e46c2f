#include "App/GameStateLogger.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/GameState/GameStateNames.h"
#include "Sources/Generated/Meta/MetaContext.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace ostrel_app {

GameStateLogger::GameStateLogger(std::function<MetaContext&()> currentMeta, engine::Log& log)
    : _currentMeta(std::move(currentMeta))
    , _log(log) {
    Follow();
}

GameStateLogger::~GameStateLogger() {
    Detach();
}

void GameStateLogger::Follow() {
    MetaContext& meta = _currentMeta();
    if (&meta == _meta)
        return;
    Detach();
    _meta = &meta;
    _group = &meta.GetGroup(MetaMatcher::GameState());
    _group->AddObserver(*this);
}

void GameStateLogger::Detach() {
    if (_group != nullptr)
        _group->RemoveObserver(*this);
    _group = nullptr;
}

void GameStateLogger::OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent* component) {
    const auto* state = dynamic_cast<const Ostrel::GameStateComponent*>(component);
    // The state is first set to None -> None before anything has happened:
    // only a real change is worth a line.
    if (state == nullptr || state->previous == state->current)
        return;
    _log.Info(LogSource, "{} -> {}", Ostrel::ToString(state->previous), Ostrel::ToString(state->current));
}

} // namespace ostrel_app
