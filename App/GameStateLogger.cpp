/*
 * Logs game state changes by observing the meta group that holds the state. Follow compares the
 * address of the current meta context with the one remembered and, when they differ, leaves the
 * old group before joining the new, so one group at most is observed. It has to be called again
 * after a restart.
 */
#include "App/GameStateLogger.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/GameState/GameStateNames.h"
#include "Sources/Generated/Meta/MetaContext.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace ostrel_app {

GameStateLogger::GameStateLogger(std::function<MetaContext&()> currentMeta, engine::Log& log)
    : currentMeta_(std::move(currentMeta))
    , log_(log) {
    Follow();
}

GameStateLogger::~GameStateLogger() {
    Detach();
}

void GameStateLogger::Follow() {
    MetaContext& meta = currentMeta_();
    if (&meta == meta_)
        return;
    Detach();
    meta_ = &meta;
    group_ = &meta.GetGroup(MetaMatcher::GameState());
    group_->AddObserver(*this);
}

void GameStateLogger::Detach() {
    // OnGroupDestroyed clears the pointer, so a group that went first is not touched here.
    if (group_ != nullptr)
        group_->RemoveObserver(*this);
    group_ = nullptr;
}

void GameStateLogger::OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent* component) {
    const auto* state = dynamic_cast<const Ostrel::GameStateComponent*>(component);
    // The state is first set to None -> None before anything has happened:
    // only a real change is worth a line.
    if (state == nullptr || state->previous == state->current)
        return;
    log_.Info(kLogSource, "{} -> {}", Ostrel::ToString(state->previous), Ostrel::ToString(state->current));
}

} // namespace ostrel_app
