// Which main-menu panel is current.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

struct UiConfig;
class FrameTimer;

// Asks for the configured default panel on every entry into the main menu,
// so that coming back from a level always lands there.
class DefaultPanelSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit DefaultPanelSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const UiConfig& uiConfig) { _uiConfig = &uiConfig; }

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    const UiConfig* _uiConfig = nullptr;
};

// Makes the panel of the step's first request current; later requests of
// the same step are dropped with the input cleanup. It does not look at
// PanelLocked: producers check that before they ask.
// Each change is logged ("panel 1 -> 0") for scripts to check.
class PanelOpenSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "Panels";

    explicit PanelOpenSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const FrameTimer& frameTimer) { _frameTimer = &frameTimer; }

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override { return entity.hasPanelOpenRequest(); }
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    const FrameTimer* _frameTimer = nullptr;
    engine::Log* _log = nullptr;
};

class PanelSystem final : public InjectableFeature {
public:
    explicit PanelSystem(Contexts& contexts);
};

} // namespace Ostrel
