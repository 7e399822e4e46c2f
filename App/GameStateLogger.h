#pragma once

#include "Engine/Ecs/Group.h"

class MetaContext;

namespace engine {
class Log;
}

namespace ostrel_app {

// Logs every change of the game's top-level state ("GameState: None -> TitleScreen")
// as it happens, watching the meta group of the state. A set that keeps the
// state as it was (the first None -> None among them) is not a change.
class GameStateLogger final : public ecs::IGroupObserver {
public:
    static constexpr const char* LogSource = "GameState";

    GameStateLogger(MetaContext& meta, engine::Log& log);
    ~GameStateLogger() override;
    GameStateLogger(const GameStateLogger&) = delete;
    GameStateLogger& operator=(const GameStateLogger&) = delete;

    void OnEntityAdded(ecs::GroupBase& group, ecs::Entity& entity, int index,
                       ecs::IComponent* component) override;
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {}
    void OnGroupDestroyed(ecs::GroupBase&) override { _group = nullptr; }

private:
    ecs::GroupBase* _group;
    engine::Log& _log;
};

} // namespace ostrel_app
