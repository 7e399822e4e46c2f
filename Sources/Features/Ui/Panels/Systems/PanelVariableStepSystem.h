// The main-menu swipe: pointer input drives the panel scroller every frame,
// and the scroll position follows the current panel.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Generated/Ui/UiContext.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Input;
class Log;
class Screen;
class Time;
} // namespace engine

namespace Ostrel {

struct UiConfig;
class FrameTimer;
class Scroller;

// Feeds the primary pointer into the panel scroller while the main menu is
// up, lets the nearest panel become current during a drag and snaps to a
// panel (one further on a swipe) on release.
class PanelHorizontalScrollSystem final : public ecs::IInitializeSystem,
                                          public ecs::IExecuteSystem,
                                          public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "PanelSwipe";
    // NOLINTNEXTLINE(readability-identifier-naming): the design's name
    static constexpr float DragSwipeDurationThreshold = 0.25f;
    // NOLINTNEXTLINE(readability-identifier-naming): the design's name
    static constexpr float DragSwipeMinTimeFromLastPanelChange = 0.25f;

    explicit PanelHorizontalScrollSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const UiConfig& uiConfig, const FrameTimer& frameTimer);
    // The pointer, the screen and the frame clock the drag is measured with.
    void SetPlatform(const engine::Input& input, const engine::Screen& screen, const engine::Time& time,
                     engine::Log* log);

    void Initialize() override;
    void Execute() override;

    // +1 or -1 when a release velocity and a displacement from the current
    // panel point the same way and together reach the threshold, else 0.
    static int SwipeOffset(float velocity, float displacement, float threshold);

private:
    // A current window stops the swipe, unless it is one of the game-state canvases.
    bool IsWindowOverPanels(UiContext& ui) const;
    void UpdateScrollPosition(Scroller& scroller, UiEntity& current);
    void Release(Scroller& scroller, UiEntity& current);
    void RequestClosestPanel(float position, Scroller& scroller, UiEntity& current);
    int LastIndex() const;

    Contexts& _contexts;
    const UiConfig* _uiConfig = nullptr;
    const FrameTimer* _frameTimer = nullptr;
    const engine::Input* _input = nullptr;
    const engine::Screen* _screen = nullptr;
    const engine::Time* _time = nullptr;
    engine::Log* _log = nullptr;
};

// Sizes the panel scroller by the panel count whenever a panel appears.
class PanelScrollSizeSystem final : public ecs::ReactiveSystem<UiEntity>, public engine::IInjectable {
public:
    explicit PanelScrollSizeSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const UiConfig& uiConfig) { _uiConfig = &uiConfig; }

protected:
    std::unique_ptr<ecs::Collector<UiEntity>> GetTrigger(ecs::Context<UiEntity>& context) override;
    bool Filter(UiEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<UiEntity*>& entities) override;

private:
    Contexts& _contexts;
    const UiConfig* _uiConfig = nullptr;
};

// Moves the scroll position onto a panel made current by anything but a
// drag in progress (a tab, a tutorial, the default panel).
class PanelScrollPositionOnPanelChangeSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    explicit PanelScrollPositionOnPanelChangeSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<UiEntity>> GetTrigger(ecs::Context<UiEntity>& context) override;
    bool Filter(UiEntity& entity) override { return entity.isCurrentPanel(); }
    void Execute(const std::vector<UiEntity*>& entities) override;

private:
    Contexts& _contexts;
};

// Moves the panel scroller to every scroll position set by replacement;
// writes made in place (during a drag) do not reach it.
class PanelScrollPositionSyncSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    explicit PanelScrollPositionSyncSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<UiEntity>> GetTrigger(ecs::Context<UiEntity>& context) override;
    bool Filter(UiEntity& entity) override { return entity.hasPanelHorizontalScrollPosition(); }
    void Execute(const std::vector<UiEntity*>& entities) override;

private:
    Contexts& _contexts;
};

class PanelVariableStepSystem final : public InjectableFeature {
public:
    explicit PanelVariableStepSystem(Contexts& contexts);
};

} // namespace Ostrel
