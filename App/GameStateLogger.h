#pragma once

#include "Engine/Ecs/Group.h"

#include <functional>
#include <string_view>

class MetaContext;

namespace engine {
class Log;
}

namespace ostrel_app {

// Logs every change of the game's top-level state ("GameState: None -> TitleScreen")
// as it happens, watching the meta group of the state. A set that keeps the
// state as it was (the first None -> None among them) is not a change. A
// restart of the game makes a new root: Follow moves the watch to the current one.
class GameStateLogger final : public ecs::IGroupObserver {
public:
    static constexpr std::string_view kLogSource = "GameState";

    GameStateLogger(std::function<MetaContext&()> currentMeta, engine::Log& log);
    ~GameStateLogger() override;
    GameStateLogger(const GameStateLogger&) = delete;
    GameStateLogger& operator=(const GameStateLogger&) = delete;

    // Watches the current root's meta context when it is not the one watched.
    void Follow();

    void OnEntityAdded(ecs::GroupBase& group, ecs::Entity& entity, int index,
                       ecs::IComponent* component) override;
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {}
    void OnGroupDestroyed(ecs::GroupBase&) override { group_ = nullptr; }

private:
    void Detach();

    std::function<MetaContext&()> currentMeta_;
    MetaContext* meta_ = nullptr;
    ecs::GroupBase* group_ = nullptr;
    engine::Log& log_;
};

} // namespace ostrel_app
