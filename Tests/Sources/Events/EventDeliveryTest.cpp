// Delivery of the generated events on the game's own components, as the
// variable step runs them: game, meta, ui, then input events.

#include "Engine/Core/Log.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Events/InputEventSystems.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Sources/Generated/Events/UiEventSystems.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Meta/MetaCleanupSystems.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Ostrel::GameState;
using Calls = std::vector<std::string>;

template <class TEntity>
std::string Id(const TEntity* entity) {
    // The index counts from 0 within each context, so "#0" can name a game entity in one test and
    // a ui entity in another.
    return "#" + std::to_string(entity->creationIndex());
}

// Writes each call it hears into a shared list and then runs its action.
struct Heard {
    explicit Heard(Calls& log)
        : calls(&log) {}
    void Note(std::string call) {
        // Recorded before the action runs, so a call whose action throws still shows in the list.
        calls->push_back(std::move(call));
        if (action) {
            action();
        }
    }
    // Points at the fixture's list and does not own it. Views in one test share it, which puts
    // their calls in one common order.
    Calls* calls;
    std::function<void()> action;
};

struct HealthView : IHealthListener, Heard {
    using Heard::Heard;
    void OnHealth(GameEntity* e, int value) override {
        Note("OnHealth" + Id(e) + "=" + std::to_string(value));
    }
};

struct DeadView : IDeadListener, Heard {
    using Heard::Heard;
    void OnDead(GameEntity* e) override { Note("OnDead" + Id(e)); }
};

// One object hears both the added and the removed event, but each has its own listener component
// and must be registered separately.
struct MergeView : IMergeCandidateListener, IMergeCandidateRemovedListener, Heard {
    using Heard::Heard;
    void OnMergeCandidate(GameEntity* e) override { Note("OnMergeCandidate" + Id(e)); }
    void OnMergeCandidateRemoved(GameEntity* e) override { Note("OnMergeCandidateRemoved" + Id(e)); }
};

struct TargetView : IFocusedCombatTargetListener, IFocusedCombatTargetRemovedListener, Heard {
    using Heard::Heard;
    void OnFocusedCombatTarget(GameEntity* e) override { Note("OnFocusedCombatTarget" + Id(e)); }
    void OnFocusedCombatTargetRemoved(GameEntity* e) override {
        Note("OnFocusedCombatTargetRemoved" + Id(e));
    }
};

// The Any interfaces hear the flag on whichever entity has it, while the listener may be
// registered on another entity.
struct PickView : IAnyPickedListener, IAnyPickedRemovedListener, Heard {
    using Heard::Heard;
    void OnAnyPicked(GameEntity* e) override { Note("OnAnyPicked" + Id(e)); }
    void OnAnyPickedRemoved(GameEntity* e) override { Note("OnAnyPickedRemoved" + Id(e)); }
};

struct ScoreView : IAnyScoreListener, Heard {
    using Heard::Heard;
    void OnAnyScore(GameEntity* e, float value) override {
        Note("OnAnyScore" + Id(e) + "=" + std::to_string(static_cast<int>(value)));
    }
};

// Hears the same flag in four ways: on its own entity and on any entity, added and removed.
struct NewView : INewListener, INewRemovedListener, IAnyNewListener, IAnyNewRemovedListener, Heard {
    using Heard::Heard;
    void OnNew(MetaEntity* e) override { Note("OnNew" + Id(e)); }
    void OnNewRemoved(MetaEntity* e) override { Note("OnNewRemoved" + Id(e)); }
    void OnAnyNew(MetaEntity* e) override { Note("OnAnyNew" + Id(e)); }
    void OnAnyNewRemoved(MetaEntity* e) override {
        // Marks an entity that has no components left, which shows that the removed event can hand
        // over an entity already destroyed. A listener must not read components from it unchecked.
        Note("OnAnyNewRemoved" + Id(e) + (e->GetComponentIndices().empty() ? " (empty)" : ""));
    }
};

struct HapticSwitch : IAnyHapticEnabledListener, IAnyHapticEnabledRemovedListener, Heard {
    using Heard::Heard;
    void OnAnyHapticEnabled(MetaEntity* e) override { Note("OnAnyHapticEnabled" + Id(e)); }
    void OnAnyHapticEnabledRemoved(MetaEntity* e) override { Note("OnAnyHapticEnabledRemoved" + Id(e)); }
};

struct StateView : IAnyGameStateListener, IAnyGameModeListener, Heard {
    using Heard::Heard;
    void OnAnyGameState(MetaEntity*, GameState current, GameState previous) override {
        // Written as current<-previous in the enum's numbers, so "3<-1" is a change from state 1
        // to state 3.
        Note("OnAnyGameState " + std::to_string(static_cast<int>(current)) + "<-" +
             std::to_string(static_cast<int>(previous)));
    }
    void OnAnyGameMode(MetaEntity*, Ostrel::GameMode current, Ostrel::GameMode) override {
        // The previous mode is left out of the record, so these tests do not check it.
        Note("OnAnyGameMode " + std::to_string(static_cast<int>(current)));
    }
};

struct SignalView : IAnySignalListener, Heard {
    using Heard::Heard;
    void OnAnySignal(MetaEntity* e, const std::shared_ptr<Ostrel::Signal>&) override {
        Note("OnAnySignal" + Id(e));
    }
};

struct WindowView : IUiOpenedListener, IUiOpenedRemovedListener, Heard {
    using Heard::Heard;
    void OnOpened(UiEntity* e) override { Note("OnOpened" + Id(e)); }
    void OnOpenedRemoved(UiEntity* e) override { Note("OnOpenedRemoved" + Id(e)); }
};

struct LevelInfoWindow : IAnyLevelInfoRequestListener, Heard {
    using Heard::Heard;
    void OnAnyLevelInfoRequest(InputEntity* e, const Ostrel::LevelDescriptor& value) override {
        // Only the level index is written, which is enough to tell the requests apart.
        Note("OnAnyLevelInfoRequest" + Id(e) + "=" + std::to_string(value.absoluteLevelIndex));
    }
};

class EventDeliveryTest : public ::testing::Test {
protected:
    EventDeliveryTest() {
        // The variable step's order of the event features.
        events_.Add(std::make_unique<GameEventSystems>(contexts_));
        // The order of adding is the order of execution, so it decides how calls from different
        // contexts follow each other in the list.
        events_.Add(std::make_unique<MetaEventSystems>(contexts_));
        events_.Add(std::make_unique<UiEventSystems>(contexts_));
        events_.Add(std::make_unique<InputEventSystems>(contexts_));
    }

    Calls Run() {
        // Emptied first, so the result holds the calls of this pass alone. The list itself stays
        // filled until the next Run, and some tests read it afterwards.
        calls_.clear();
        events_.Execute();
        return calls_;
    }

    GameContext& game() { return contexts_.game(); }
    MetaContext& meta() { return contexts_.meta(); }

    // Declared before events_, so it is built first and destroyed last; the event systems are
    // constructed from it.
    Contexts contexts_;
    Feature events_;
    Calls calls_;
};

TEST_F(EventDeliveryTest, EqualReplaceIsDeliveredAgainAndSeveralReplacesGiveOneCallWithTheLastValue) {
    HealthView view(calls_);
    GameEntity& enemy = *game().CreateEntity();
    enemy.AddHealthListener(&view);
    enemy.AddHealth(10);
    // Three changes before one pass, 10, 7 and 4, give a single call that reads the value at the
    // time of the run, 4.
    enemy.ReplaceHealth(7);
    enemy.ReplaceHealth(4);
    EXPECT_EQ(Run(), Calls{"OnHealth#0=4"});
    // The same value again still counts as a change: a replace is not compared with the old value.
    enemy.ReplaceHealth(4);
    EXPECT_EQ(Run(), Calls{"OnHealth#0=4"});
    // No change since the last pass, so there is nothing to deliver.
    EXPECT_EQ(Run(), Calls{});
}

TEST_F(EventDeliveryTest, SettingAFlagThatIsSetChangesNothingAndDeliversNothing) {
    DeadView view(calls_);
    GameEntity& enemy = *game().CreateEntity();
    enemy.AddDeadListener(&view);
    enemy.isDead(true);
    EXPECT_EQ(Run(), Calls{"OnDead#0"});
    // Unlike a replace with an equal value, setting a flag that is already set is no change at
    // all.
    enemy.isDead(true);
    EXPECT_EQ(Run(), Calls{});
}

TEST_F(EventDeliveryTest, AFlagDestroyedWithItsEntityBeforeTheRunIsNotDelivered) {
    DeadView view(calls_);
    GameEntity& enemy = *game().CreateEntity();
    enemy.AddDeadListener(&view);
    enemy.isDead(true);
    // The change was noted, but by the time of the run the entity has lost both the flag and its
    // listener.
    enemy.Destroy();
    EXPECT_EQ(Run(), Calls{});
}

TEST_F(EventDeliveryTest, AddThenRemoveBeforeTheRunGivesOnlyTheRemovedEvent) {
    MergeView view(calls_);
    GameEntity& unit = *game().CreateEntity();
    unit.AddMergeCandidateListener(&view);
    unit.AddMergeCandidateRemovedListener(&view);
    unit.isMergeCandidate(true);
    unit.isMergeCandidate(false);
    // Both changes were noted, yet each event is checked against the state at the run: the flag is
    // off, so only the removed event passes.
    EXPECT_EQ(Run(), Calls{"OnMergeCandidateRemoved#0"});
    unit.isMergeCandidate(true);
    unit.isMergeCandidate(false);
    unit.isMergeCandidate(true);
    // Now the flag ends up on, so the removed event is dropped, and the two times it was set merge
    // into one call.
    EXPECT_EQ(Run(), Calls{"OnMergeCandidate#0"});
}

TEST_F(EventDeliveryTest, LateAndDoubleRegistration) {
    HealthView view(calls_);
    GameEntity& enemy = *game().CreateEntity();
    enemy.AddHealth(10);
    Run();
    enemy.AddHealthListener(&view); // after the delivery: hears nothing yet
    EXPECT_EQ(Run(), Calls{});
    enemy.ReplaceHealth(9);
    enemy.AddHealthListener(&view); // after the change, before the run: hears it, twice
    // The listener list is read at delivery, so an entry made after the change still counts. The
    // same view is in it twice and is called twice.
    EXPECT_EQ(Run(), (Calls{"OnHealth#0=9", "OnHealth#0=9"}));
    // Takes out one of the two entries, which is why the next change is heard once.
    enemy.RemoveHealthListener(&view);
    enemy.ReplaceHealth(8);
    EXPECT_EQ(Run(), Calls{"OnHealth#0=8"});
}

TEST_F(EventDeliveryTest, RemoveComponentWhenEmptyDecidesWhetherTheRecordStays) {
    HealthView view(calls_);
    auto& holders = game().GetGroup(GameMatcher::HealthListener());
    GameEntity& enemy = *game().CreateEntity();
    enemy.AddHealthListener(&view);
    // With false the component stays on the entity, holding an empty list, so the entity also
    // stays in the group of listener holders.
    enemy.RemoveHealthListener(&view, false);
    EXPECT_TRUE(enemy.hasHealthListener());
    EXPECT_TRUE(enemy.healthListener().value->empty());
    EXPECT_TRUE(holders.ContainsEntity(enemy));
    enemy.AddHealth(1);
    EXPECT_EQ(Run(), Calls{}); // an empty record calls nobody
    enemy.AddHealthListener(&view);
    // By default the component goes with its last listener, and the entity leaves the group.
    enemy.RemoveHealthListener(&view);
    EXPECT_FALSE(enemy.hasHealthListener());
    EXPECT_FALSE(holders.ContainsEntity(enemy));
    // There is no listener component any more, so removing from it is an error and not a silent
    // no-op.
    EXPECT_THROW(enemy.RemoveHealthListener(&view), ecs::EntityError);
}

TEST_F(EventDeliveryTest, DestroyGivesAnyRemovedButNotSelfRemoved) {
    NewView view(calls_);
    // The Any listeners sit on an entity of their own, which outlives the item destroyed below.
    MetaEntity& listener = *meta().CreateEntity();
    listener.AddAnyNewListener(&view);
    listener.AddAnyNewRemovedListener(&view);
    MetaEntity& item = *meta().CreateEntity();
    item.AddNewListener(&view);
    item.AddNewRemovedListener(&view);
    item.isNew(true);
    EXPECT_EQ(Run(), (Calls{"OnNew#1", "OnAnyNew#1"}));
    item.Destroy();
    // OnNewRemoved is missing because the item's own listener components went with it. The Any
    // listener is on entity #0 and still hears it.
    EXPECT_EQ(Run(), Calls{"OnAnyNewRemoved#1 (empty)"});
}

TEST_F(EventDeliveryTest, MovingAUniqueFlagBetweenEntitiesDeliversTheNewHolderFirst) {
    TargetView view(calls_);
    GameEntity& a = *game().CreateEntity();
    GameEntity& b = *game().CreateEntity();
    for (GameEntity* enemy : {&a, &b}) {
        enemy->AddFocusedCombatTargetListener(&view);
        enemy->AddFocusedCombatTargetRemovedListener(&view);
    }
    a.isFocusedCombatTarget(true);
    EXPECT_EQ(Run(), Calls{"OnFocusedCombatTarget#0"});
    a.isFocusedCombatTarget(false);
    b.isFocusedCombatTarget(true);
    // The flag was taken from a first, but the added event runs before the removed one. For a
    // moment a listener has heard of two holders, so code that clears on removed must check which
    // entity it is given.
    EXPECT_EQ(Run(), (Calls{"OnFocusedCombatTarget#1", "OnFocusedCombatTargetRemoved#0"}));

    PickView picks(calls_);
    // The same order is checked for the Any events, with added and removed registered on two
    // separate entities.
    game().CreateEntity()->AddAnyPickedListener(&picks);
    game().CreateEntity()->AddAnyPickedRemovedListener(&picks);
    a.isPicked(true);
    Run();
    a.isPicked(false);
    b.isPicked(true);
    EXPECT_EQ(Run(), (Calls{"OnAnyPicked#1", "OnAnyPickedRemoved#0"}));
}

TEST_F(EventDeliveryTest, AUniqueContextFlagSwitchedOffAndOnGivesAddedThenRemoved) {
    HapticSwitch widget(calls_);
    MetaEntity& listener = *meta().CreateEntity();
    listener.AddAnyHapticEnabledListener(&widget);
    listener.AddAnyHapticEnabledRemovedListener(&widget);
    meta().isHapticEnabled(true);
    // Read while this holder still exists, since switching the flag off and on puts it on another
    // entity.
    const int first = meta().hapticEnabledEntity()->creationIndex();
    Run();
    meta().isHapticEnabled(false);
    meta().isHapticEnabled(true);
    const int second = meta().hapticEnabledEntity()->creationIndex();
    // Added comes first although the flag was switched off before it was switched on. A widget
    // that simply takes the last call as the state would end up off while the flag is on.
    EXPECT_EQ(Run(), (Calls{"OnAnyHapticEnabled#" + std::to_string(second),
                            "OnAnyHapticEnabledRemoved#" + std::to_string(first)}));
    // The second holder goes, a third comes and goes too. Its added event is dropped because the
    // flag is off at the run, leaving two removed events.
    meta().isHapticEnabled(false);
    meta().isHapticEnabled(true);
    meta().isHapticEnabled(false);
    EXPECT_EQ(Run().size(), 2u); // both switched-off holders are heard as removed, nothing as added
    for (const std::string& call : calls_) {
        EXPECT_EQ(call.rfind("OnAnyHapticEnabledRemoved", 0), 0u) << call;
    }
}

TEST_F(EventDeliveryTest, TwoReplacesOfTheGameStateGiveOneCallWithTheValuesAtTheRun) {
    StateView view(calls_);
    meta().CreateEntity()->AddAnyGameStateListener(&view);
    meta().ReplaceGameState(GameState::MainMenu, GameState::TitleScreen);
    meta().ReplaceGameState(GameState::PreGameplay, GameState::MainMenu);
    // The step from TitleScreen to MainMenu is never heard; the one call carries the last pair, 3
    // for PreGameplay and 1 for MainMenu.
    EXPECT_EQ(Run(), Calls{"OnAnyGameState 3<-1"});
}

TEST_F(EventDeliveryTest, AChangeMadeByAListenerIsHeardInThisPassOnlyByLaterSystems) {
    StateView view(calls_);
    MetaEntity& listener = *meta().CreateEntity();
    listener.AddAnyGameModeListener(&view);
    listener.AddAnyGameStateListener(&view);
    // AnyGameMode runs before AnyGameState: its listener's change is heard now.
    view.action = [&, done = false]() mutable {
        // The action runs on each call the view hears, including the one it causes itself, so done
        // limits it to one change.
        if (!done) {
            done = true;
            meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
        }
    };
    meta().ReplaceGameMode(Ostrel::GameMode::Default, Ostrel::GameMode::Default);
    // The state was replaced during the mode's delivery, before the state system had its turn, so
    // both calls fall in one pass.
    EXPECT_EQ(Run(), (Calls{"OnAnyGameMode 1", "OnAnyGameState 4<-3"}));
    // AnyGameState's listener changing the mode is heard at the next pass.
    view.action = [&, done = false]() mutable {
        if (!done) {
            done = true;
            meta().ReplaceGameMode(Ostrel::GameMode::Default, Ostrel::GameMode::Default);
        }
    };
    meta().ReplaceGameState(GameState::GameOver, GameState::Gameplay);
    // The mode system had already run in this pass, so the change made here stays pending and
    // comes out at the next Run.
    EXPECT_EQ(Run(), Calls{"OnAnyGameState 5<-4"});
    view.action = nullptr;
    EXPECT_EQ(Run(), Calls{"OnAnyGameMode 1"});
}

TEST_F(EventDeliveryTest, WindowsHearOpenedBeforeTheClosedOneHearsRemoved) {
    WindowView view(calls_);
    UiEntity& a = *contexts_.ui().CreateEntity();
    UiEntity& b = *contexts_.ui().CreateEntity();
    for (UiEntity* window : {&a, &b}) {
        window->AddUiOpenedListener(&view);
        window->AddUiOpenedRemovedListener(&view);
    }
    a.isOpened(true);
    a.isOpened(false); // opened and closed before the pass: only the close is heard
    // Opened is dropped because the flag is off at the run, so a window can hear a close without
    // ever having heard the open.
    EXPECT_EQ(Run(), Calls{"OnOpenedRemoved#0"});
    a.isOpened(true);
    Run();
    a.isOpened(false);
    b.isOpened(true);
    // The new window hears its open before the old one hears its close, whatever the order of the
    // changes.
    EXPECT_EQ(Run(), (Calls{"OnOpened#1", "OnOpenedRemoved#0"}));
}

TEST_F(EventDeliveryTest, EachRequestEntityIsDeliveredOnceWithItsLastValue) {
    LevelInfoWindow window(calls_);
    // The listener takes index 0, so the two requests are #1 and #2 in the expected calls.
    contexts_.input().CreateEntity()->AddAnyLevelInfoRequestListener(&window);
    InputEntity& first = *contexts_.input().CreateEntity();
    InputEntity& second = *contexts_.input().CreateEntity();
    Ostrel::LevelDescriptor level;
    level.absoluteLevelIndex = 3;
    first.AddLevelInfoRequest(level);
    level.absoluteLevelIndex = 4;
    // The first request's 3 is replaced by 4 before the pass, so 3 is never heard. The events are
    // merged for each entity, not across entities, so the second request still gets its own call.
    first.ReplaceLevelInfoRequest(level);
    level.absoluteLevelIndex = 9;
    second.AddLevelInfoRequest(level);
    EXPECT_EQ(Run(), (Calls{"OnAnyLevelInfoRequest#1=4", "OnAnyLevelInfoRequest#2=9"}));
}

TEST_F(EventDeliveryTest, AnAnyListenerRegisteredOnTwoEntitiesIsCalledTwice) {
    ScoreView label(calls_);
    game().CreateEntity()->AddAnyScoreListener(&label);
    game().CreateEntity()->AddAnyScoreListener(&label);
    game().ReplaceScore(12.0f);
    // The context chose the entity that holds the score, so its index is read back and not
    // assumed.
    const std::string holder = Id(game().scoreEntity());
    // One change, but two registrations: each listener entity gives its own call, even with the
    // same view behind both.
    EXPECT_EQ(Run(), (Calls{"OnAnyScore" + holder + "=12", "OnAnyScore" + holder + "=12"}));
}

TEST_F(EventDeliveryTest, AThrowingListenerIsLoggedAndTheLaterFeaturesStillDeliver) {
    engine::Log log;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    log.AddSink(sink);
    // Gives the event systems a log, where an exception from a listener is then reported.
    ecs::SetEventSystemsLog(events_, &log);
    StateView state(calls_);
    state.action = [] { throw std::runtime_error("view failed"); };
    meta().CreateEntity()->AddAnyGameStateListener(&state);
    WindowView window(calls_);
    UiEntity& dialog = *contexts_.ui().CreateEntity();
    dialog.AddUiOpenedListener(&window);
    meta().ReplaceGameState(GameState::MainMenu, GameState::None);
    dialog.isOpened(true);
    EXPECT_NO_THROW(Run());
    // The throwing view is listed because it records before its action throws. The ui events run
    // after the meta events, so OnOpened shows that the pass went on.
    EXPECT_EQ(calls_, (Calls{"OnAnyGameState 1<-0", "OnOpened#0"}));
    // The log entry names the system that was delivering, together with the text of the exception.
    EXPECT_TRUE(sink->ContainsFrom("AnyGameStateEventSystem", "view failed"));
}

TEST_F(EventDeliveryTest, ASignalRaisedByAListenerIsCleanedUpUndelivered) {
    Feature cleanup;
    cleanup.Add(std::make_unique<MetaCleanupSystems>(contexts_));
    SignalView view(calls_);
    meta().CreateEntity()->AddAnySignalListener(&view);
    auto signal = std::make_shared<Ostrel::Signal>();
    view.action = [&, done = false]() mutable {
        if (!done) {
            done = true;
            // The new signal is raised while the signal system is delivering, which is too late
            // for this pass.
            meta().CreateEntity()->AddSignal(signal);
        }
    };
    MetaEntity& raised = *meta().CreateEntity();
    raised.AddSignal(signal);
    EXPECT_EQ(Run(), Calls{"OnAnySignal" + Id(&raised)});
    // The cleanup comes between the two passes and takes both signal entities, so the second
    // signal is gone before anything could deliver it. A listener that must raise a signal in
    // response cannot count on it being heard.
    cleanup.Cleanup();
    EXPECT_EQ(meta().GetGroup(MetaMatcher::Signal()).count(), 0u);
    EXPECT_EQ(Run(), Calls{});
}

TEST_F(EventDeliveryTest, SwitchedOffAroundAResetNothingPendingOrRemovedIsHeard) {
    HealthView view(calls_);
    PickView picks(calls_);
    GameEntity& enemy = *game().CreateEntity();
    enemy.AddHealthListener(&view);
    enemy.AddHealth(3);
    game().CreateEntity()->AddAnyPickedRemovedListener(&picks);
    game().isPicked(true);
    // Two changes are still pending here, the health and the picked flag. Switching off before the
    // reset drops them and keeps the reset's own removals from being noted; without it they could
    // be heard in the next pass.
    events_.DeactivateReactiveSystems();
    game().Reset();
    // Needed before the next changes, which must be noted again.
    events_.ActivateReactiveSystems();
    EXPECT_EQ(Run(), Calls{});
    GameEntity& fresh = *game().CreateEntity();
    // The reset also starts the creation index again at 0, so an index does not identify an entity
    // across a reset.
    EXPECT_EQ(fresh.creationIndex(), 0);
    // The old registration went with the old entity, so the view has to be added again.
    fresh.AddHealthListener(&view);
    fresh.AddHealth(5);
    EXPECT_EQ(Run(), Calls{"OnHealth#0=5"});
}

} // namespace
