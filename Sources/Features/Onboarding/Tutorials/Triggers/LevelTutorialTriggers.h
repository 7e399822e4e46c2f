// Triggers that start a tutorial on game-state changes at a given level, and
// from the developer console.
#pragma once

#include "Engine/Console/Console.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTrigger.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyCurrentPanelListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Meta/MetaContext.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>

class Contexts;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

// Fires on entering `triggerOnGameState` while `absoluteLevelIndex` is both
// the loaded level (in the states of a level) and the highest unlocked one.
class ProgressionTutorialTrigger final
    : public engine::Cloneable<ProgressionTutorialTrigger, TutorialTrigger>,
      public IAnyGameStateListener,
      public engine::IInjectable {
public:
    ProgressionTutorialTrigger() = default;
    // Copies the settings only. The contexts pointer and the listener start empty, so a copy hears
    // no events until it is injected itself.
    ProgressionTutorialTrigger(const ProgressionTutorialTrigger& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , engine::IInjectable(other)
        , absoluteLevelIndex(other.absoluteLevelIndex)
        , zoneListType(other.zoneListType)
        , triggerOnGameState(other.triggerOnGameState)
        , shouldRestartOnLevelFailure(other.shouldRestartOnLevelFailure) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    // The brain asks this when the tutorial completes. True makes it clear the stored completion
    // if the next game result is a failure, so the tutorial can run again.
    bool ShouldRestartOnLevelFailure() override { return shouldRestartOnLevelFailure; }
    static void DescribeFields(engine::FieldTable<ProgressionTutorialTrigger>& fields);

    // Counted over the whole track rather than within a zone, and matched exactly.
    int absoluteLevelIndex = 1;
    // Selects the track whose unlocked progress is read; in the states of a level the loaded zone
    // list must also be of this type.
    ZoneListType zoneListType = ZoneListType::Default;
    GameState triggerOnGameState = GameState::Gameplay;
    bool shouldRestartOnLevelFailure = true;

protected:
    // The listener entity was given a raw pointer to this trigger, so it must not outlive it.
    void OnDestroy() override { _stateListener.Destroy(); }

private:
    // Null until Init, which sets it before registering the listener; the handler relies on that
    // order and does not check it.
    Contexts* _contexts = nullptr;
    ListenerEntity<MetaEntity> _stateListener;
};

// A forward declaration is enough here because the header holds the type through a shared_ptr
// only.
class SmartReference;

// Fires when its main-menu panel becomes current once the loaded track's
// highest unlocked level has reached `absoluteLevelIndex`, on every opening
// until the tutorial completes.
class OnCurrentMenuPanelTutorialTrigger final
    : public engine::Cloneable<OnCurrentMenuPanelTutorialTrigger, TutorialTrigger>,
      public IAnyCurrentPanelListener,
      public engine::IInjectable {
public:
    OnCurrentMenuPanelTutorialTrigger() = default;
    // The copy shares the same SmartReference object instead of duplicating it, so original and
    // copy wait for the same panel.
    OnCurrentMenuPanelTutorialTrigger(const OnCurrentMenuPanelTutorialTrigger& other)
        : Cloneable(other)
        , IAnyCurrentPanelListener(other)
        , engine::IInjectable(other)
        , absoluteLevelIndex(other.absoluteLevelIndex)
        , smartReference(other.smartReference) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyCurrentPanel(UiEntity* entity) override;
    static void DescribeFields(engine::FieldTable<OnCurrentMenuPanelTutorialTrigger>& fields);

    // A lower bound, unlike the field of the same name in ProgressionTutorialTrigger: 1 still
    // matches when level 5 is unlocked.
    int absoluteLevelIndex = 1;
    std::shared_ptr<SmartReference> smartReference;

protected:
    void OnDestroy() override { _listener.Destroy(); }

private:
    Contexts* _contexts = nullptr;
    // Registered on the ui context, while the conditions are read from the meta context.
    ListenerEntity<UiEntity> _listener;
};

// Fires on the console command TriggerTestTutorial only.
class TestTutorialTrigger final : public engine::Cloneable<TestTutorialTrigger, TutorialTrigger>,
                                  public engine::IInjectable {
public:
    TestTutorialTrigger() = default;
    // The console registration is left out; a copy makes its own when it is injected.
    TestTutorialTrigger(const TestTutorialTrigger& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}

    void Inject(engine::InjectContext& context) override;
    void Init(engine::Console& console);
    static void DescribeFields(engine::FieldTable<TestTutorialTrigger>& fields);

private:
    // Released with the object itself, so this trigger has no OnDestroy of its own.
    engine::Console::Registration _command;
};

} // namespace Ostrel
