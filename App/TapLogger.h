#pragma once

#include "Engine/Ecs/Group.h"

#include <functional>
#include <string_view>

class InputContext;

namespace engine {
class Log;
}

namespace ostrel_app {

// Logs every tap the touch detection makes ("Input: Tap by touch 0 at (540,
// 960)") and every multi tap ("Input: MultiTap 2"), as they happen, so that
// scripted runs can check them with `expect log`. A restart of the game makes
// a new root: Follow moves the watch to the current one.
class TapLogger final : public ecs::IGroupObserver {
public:
    static constexpr std::string_view kLogSource = "Input";

    TapLogger(std::function<InputContext&()> currentInput, engine::Log& log);
    ~TapLogger() override;
    TapLogger(const TapLogger&) = delete;
    TapLogger& operator=(const TapLogger&) = delete;

    // Watches the current root's input context when it is not the one watched.
    void Follow();

    void OnEntityAdded(ecs::GroupBase& group, ecs::Entity& entity, int index,
                       ecs::IComponent* component) override;
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {}
    void OnGroupDestroyed(ecs::GroupBase& group) override;

private:
    void Detach();

    std::function<InputContext&()> currentInput_;
    InputContext* input_ = nullptr;
    ecs::GroupBase* taps_ = nullptr;
    ecs::GroupBase* multiTaps_ = nullptr;
    engine::Log& log_;
};

} // namespace ostrel_app
