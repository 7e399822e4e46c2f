#include "App/GameStateLogger.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/GameState/GameStateNames.h"
#include "Sources/Generated/Meta/MetaContext.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace ostrel_app {

GameStateLogger::GameStateLogger(MetaContext& meta, engine::Log& log)
    : _group(&meta.GetGroup(MetaMatcher::GameState()))
    , _log(log) {
    _group->AddObserver(*this);
}

GameStateLogger::~GameStateLogger() {
    if (_group != nullptr)
        _group->RemoveObserver(*this);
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
