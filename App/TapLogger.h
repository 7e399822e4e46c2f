#pragma once

#include "Engine/Ecs/Group.h"

class InputContext;

namespace engine {
class Log;
}

namespace ostrel_app {

// Logs every tap the touch detection makes ("Input: Tap by touch 0 at (540,
// 960)") and every multi tap ("Input: MultiTap 2"), as they happen, so that
// scripted runs can check them with `expect log`.
class TapLogger final : public ecs::IGroupObserver {
public:
    static constexpr const char* kLogSource = "Input";

    TapLogger(InputContext& input, engine::Log& log);
    ~TapLogger() override;
    TapLogger(const TapLogger&) = delete;
    TapLogger& operator=(const TapLogger&) = delete;

    void OnEntityAdded(ecs::GroupBase& group, ecs::Entity& entity, int index,
                       ecs::IComponent* component) override;
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {}
    void OnGroupDestroyed(ecs::GroupBase& group) override;

private:
    ecs::GroupBase* taps_;
    ecs::GroupBase* multiTaps_;
    engine::Log& log_;
};

} // namespace ostrel_app
