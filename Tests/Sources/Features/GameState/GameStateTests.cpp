/*
 * Checks the game-state flow: direct changes through the service, requests that wait for the next
 * fixed step, and the rules that end a run. The service writes state, sub-state and result into
 * the meta context, while requests become input entities that the group applies and removes in a
 * step. Reactive enter and exit systems see the state as it is when they run, not each change made
 * in between. Captain health and finish-line triggers lead to GameOver with a result, but only
 * from Gameplay. Tests that need the group must start it before they step it.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/BootStrapper.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/GameState/GameStateInstaller.h"
#include "Sources/Features/GameState/GameStateUtils.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/GameState/Systems/EnterGameStateSystem.h"
#include "Sources/Features/GameState/Systems/GameStateSystem.h"
#include "Sources/Features/ObjectPool/ObjectPoolInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace Ostrel {
namespace {

// Records every call of an enter or exit system with the state it was given.
class RecordingEnterSystem final : public EnterGameStateSystem {
public:
    RecordingEnterSystem(Contexts& contexts, GameState state)
        : EnterGameStateSystem(contexts, state) {}
    std::vector<GameState> calls;

protected:
    void OnEnter(GameState previous) override { calls.push_back(previous); }
};

class RecordingExitSystem final : public ExitGameStateSystem {
public:
    // The state passed in is the one being left, whereas OnExit receives the state that replaced
    // it.
    RecordingExitSystem(Contexts& contexts, GameState state)
        : ExitGameStateSystem(contexts, state) {}
    std::vector<GameState> calls;

protected:
    void OnExit(GameState current) override { calls.push_back(current); }
};

// The game-state group of the fixed step, injected from its own container.
class GameStateTest : public ::testing::Test {
protected:
    // Everything the installers depend on is bound before Build, and the service is resolved after
    // it. The log sink is attached first so that warnings from the whole test are kept.
    GameStateTest() {
        runtime_.log().AddSink(logSink_);
        container_->Bind<Contexts>().FromInstance(contexts_);
        container_->Bind<engine::Runtime>().FromInstance(runtime_);
        container_->Bind<GameStateConfig>().FromInstance(config_);
        container_->Install<GameStateInstaller>();
        // The group's pool cleaner takes the gameplay pool, as in the core container.
        container_->Install<ObjectPoolInstaller>();
        container_->Build();
        service_ = &container_->Resolve<GameStateService>();
    }

    // Initialize relies on injected services, so injection comes first. It also writes the first
    // state, None with previous None, and from then on the group answers BootDone.
    void StartGroup() {
        group_.InjectSelfAndChildren(*container_);
        group_.Initialize();
    }

    // One fixed step of the group.
    void Step() {
        group_.Execute();
        group_.Cleanup();
    }

    MetaContext& meta() { return contexts_.meta(); }

    // Either flag can be false, which gives the negative cases two ordinary entities that still
    // touch each other.
    std::pair<GameEntity*, GameEntity*> ShipAndLine(bool isShip, bool isFinishLine) {
        GameEntity* ship = contexts_.game().CreateEntity();
        ship->isShip(isShip);
        GameEntity* line = contexts_.game().CreateEntity();
        line->isFinishLine(isFinishLine);
        return {ship, line};
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    GameStateConfig config_;
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("core");
    GameStateService* service_ = nullptr;
    // Declared last, so it is destroyed first, while the contexts and the container it was
    // injected from still exist.
    GameStateSystem group_{contexts_};
};

TEST_F(GameStateTest, StateReadsNoneBeforeInitialisationAndIsNoneAfterIt) {
    EXPECT_EQ(service_->CurrentState(), GameState::None);
    EXPECT_FALSE(meta().hasGameState());

    StartGroup();

    ASSERT_TRUE(meta().hasGameState());
    EXPECT_EQ(meta().gameState().current, GameState::None);
    EXPECT_EQ(meta().gameState().previous, GameState::None);
}

// Only Gameplay counts as in Gameplay, and nothing does before a state is set.
TEST_F(GameStateTest, InGameplayOnlyInTheGameplayState) {
    EXPECT_FALSE(GameStateUtils::IsInGameplay(meta()));
    for (const auto& [name, state] : kGameStateNames) {
        // Writes the component directly, without the service, so the helper is tested against each
        // named state on its own.
        meta().ReplaceGameState(state, GameState::None);
        EXPECT_EQ(GameStateUtils::IsInGameplay(meta()), state == GameState::Gameplay) << name;
    }
}

TEST_F(GameStateTest, BootDoneMovesToTheTitleScreenWithSubStateNone) {
    StartGroup();
    // A sub-state other than None is set first, so the None expected below proves that the state
    // change resets it.
    service_->SetSubState(GameSubState::PerkPick);

    BootStrapper::BootDone().Emit();

    EXPECT_EQ(service_->CurrentState(), GameState::TitleScreen);
    EXPECT_EQ(service_->PreviousState(), GameState::None);
    EXPECT_EQ(service_->CurrentSubState(), GameSubState::None);
}

TEST_F(GameStateTest, BootDoneGoesToTheMainMenuWhenTheTitleScreenIsSkipped) {
    // Set before the group starts, so the option is in place whenever the group reads it.
    config_.skipTitleScreen = true;
    StartGroup();

    BootStrapper::BootDone().Emit();

    EXPECT_EQ(service_->CurrentState(), GameState::MainMenu);
}

TEST_F(GameStateTest, BootDoneAfterTheGroupIsGoneCallsNothing) {
    {
        // BootDone is reached through a static call and outlives this group. The inner scope
        // destroys the group before the signal is emitted, so a connection left behind would call
        // into a dead object. The None expected afterwards was written by Initialize.
        GameStateSystem shortLived(contexts_);
        shortLived.InjectSelfAndChildren(*container_);
        shortLived.Initialize();
    }
    BootStrapper::BootDone().Emit();
    EXPECT_EQ(service_->CurrentState(), GameState::None);
}

TEST_F(GameStateTest, RequestIsAppliedInTheNextFixedStepAndItsEntityDestroyed) {
    StartGroup();
    service_->RequestStateChange(GameState::MainMenu);
    EXPECT_EQ(service_->CurrentState(), GameState::None);
    // The request exists as one input entity and the state is still None; both change during the
    // step below.
    EXPECT_EQ(contexts_.input().count(), 1u);

    Step();

    EXPECT_EQ(service_->CurrentState(), GameState::MainMenu);
    EXPECT_EQ(contexts_.input().count(), 0u);
}

TEST_F(GameStateTest, SeveralRequestsInOneStepLastWinsAllAreDestroyedWithAWarning) {
    StartGroup();
    // Five requests of two kinds are queued. Of the three states the last, PreGameplay, is
    // applied, and of the two results the last, Success. The counts in the warnings are per kind,
    // 3 and 2.
    service_->RequestStateChange(GameState::MainMenu);
    service_->RequestStateChange(GameState::Gameplay);
    service_->RequestStateChange(GameState::PreGameplay);
    service_->RequestGameResultChange(GameResult::Failure);
    service_->RequestGameResultChange(GameResult::Success);

    Step();

    EXPECT_EQ(service_->CurrentState(), GameState::PreGameplay);
    // Still None, so the earlier requests were skipped rather than applied one after another;
    // otherwise Gameplay would be the previous state.
    EXPECT_EQ(service_->PreviousState(), GameState::None);
    EXPECT_EQ(service_->CurrentGameResult(), GameResult::Success);
    EXPECT_EQ(contexts_.input().count(), 0u);
    EXPECT_TRUE(logSink_->Contains("3 game-state requests in one step", engine::LogLevel::Warning));
    EXPECT_TRUE(logSink_->Contains("2 game-result requests in one step", engine::LogLevel::Warning));
}

TEST_F(GameStateTest, SetStateActsAtOnceAndStampsTheEngineGameTime) {
    StartGroup();
    // Two steps of 0.25 seconds bring the game time to 0.5, the stamp expected below. The group
    // itself is not stepped, which shows that SetState does not wait for it.
    runtime_.Step(0.25f);
    runtime_.Step(0.25f);

    service_->SetState(GameState::MainMenu);

    EXPECT_EQ(service_->CurrentState(), GameState::MainMenu);
    ASSERT_TRUE(meta().hasGameStateLastChangeTime());
    EXPECT_FLOAT_EQ(meta().gameStateLastChangeTime().value, 0.5f);
}

TEST_F(GameStateTest, SettingTheCurrentStateAgainRunsEnterAndExitForIt) {
    // Both systems are created before the first change, since a reactive system collects from its
    // creation onwards.
    auto enter = ecs::MakeReactiveSystem<RecordingEnterSystem>(contexts_, GameState::MainMenu);
    auto exit = ecs::MakeReactiveSystem<RecordingExitSystem>(contexts_, GameState::MainMenu);
    service_->SetState(GameState::MainMenu);
    enter->Run();
    exit->Run();
    EXPECT_EQ(enter->calls, (std::vector<GameState>{GameState::None}));
    EXPECT_TRUE(exit->calls.empty());

    // Going from MainMenu to MainMenu counts as leaving and entering, so the exit system records
    // its first call and the enter system its second, each given MainMenu.
    service_->SetState(GameState::MainMenu);
    enter->Run();
    exit->Run();

    EXPECT_EQ(enter->calls, (std::vector<GameState>{GameState::None, GameState::MainMenu}));
    EXPECT_EQ(exit->calls, (std::vector<GameState>{GameState::MainMenu}));
    EXPECT_EQ(service_->PreviousState(), GameState::MainMenu);
}

TEST_F(GameStateTest, TwoChangesBeforeASystemRunsReachItOnceWithTheLastValues) {
    auto enterGameplay = ecs::MakeReactiveSystem<RecordingEnterSystem>(contexts_, GameState::Gameplay);
    auto enterPre = ecs::MakeReactiveSystem<RecordingEnterSystem>(contexts_, GameState::PreGameplay);
    auto exitPre = ecs::MakeReactiveSystem<RecordingExitSystem>(contexts_, GameState::PreGameplay);
    service_->SetState(GameState::PreGameplay);
    // Both changes happen before any system runs, so the component reads current Gameplay and
    // previous PreGameplay. That pair triggers entering Gameplay and leaving PreGameplay, while
    // entering PreGameplay no longer matches.
    service_->SetState(GameState::Gameplay);

    enterGameplay->Run();
    enterPre->Run();
    exitPre->Run();

    EXPECT_EQ(enterGameplay->calls, (std::vector<GameState>{GameState::PreGameplay}));
    EXPECT_TRUE(enterPre->calls.empty()); // the intermediate state is not seen
    EXPECT_EQ(exitPre->calls, (std::vector<GameState>{GameState::Gameplay}));
}

TEST_F(GameStateTest, EnteringGameplayRemovesTheResultOfTheLastRunAlsoOneRequestedInTheSameStep) {
    StartGroup();
    // Two results have to disappear: Failure, already stored from the last run, and Success,
    // requested in the very step that enters Gameplay.
    service_->SetGameResult(GameResult::Failure);
    service_->RequestStateChange(GameState::Gameplay);
    service_->RequestGameResultChange(GameResult::Success);

    Step();

    EXPECT_EQ(service_->CurrentState(), GameState::Gameplay);
    // The component itself must be gone; the service then reports None for the missing result.
    EXPECT_FALSE(meta().hasGameResult());
    EXPECT_EQ(service_->CurrentGameResult(), GameResult::None);
}

// One row: the state the run is in, the health the captain is given, and what state and result
// must follow.
struct CaptainCase {
    GameState state;
    int health;
    GameState expectedState;
    GameResult expectedResult;
};

class LoseByCaptainDeathTest : public GameStateTest, public ::testing::WithParamInterface<CaptainCase> {};

TEST_P(LoseByCaptainDeathTest, CaptainHealthEndsTheRunOnlyInGameplay) {
    const CaptainCase& param = GetParam();
    StartGroup();
    GameEntity* captain = contexts_.game().CreateEntity();
    captain->isCaptain(true);
    captain->AddHealth(10);
    service_->SetState(param.state);
    // This step handles the entry into the state while the captain still has 10 health, so
    // entering Gameplay cannot wipe the result that the next step may produce.
    Step();

    captain->ReplaceHealth(param.health);
    Step();

    EXPECT_EQ(service_->CurrentState(), param.expectedState);
    EXPECT_EQ(service_->CurrentGameResult(), param.expectedResult);
}

// Zero and negative health both count as death, and 1 is the smallest health that survives.
// Outside Gameplay a dead captain changes neither state nor result, so a finished run is not given
// a second outcome.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoseByCaptainDeathTest,
    ::testing::Values(CaptainCase{GameState::Gameplay, 0, GameState::GameOver, GameResult::Failure},
                      CaptainCase{GameState::Gameplay, -5, GameState::GameOver, GameResult::Failure},
                      CaptainCase{GameState::Gameplay, 1, GameState::Gameplay, GameResult::None},
                      CaptainCase{GameState::GameOver, 0, GameState::GameOver, GameResult::None},
                      CaptainCase{GameState::MainMenu, 0, GameState::MainMenu, GameResult::None}));

// One row: the trigger's type and what the two entities are, with the state and result expected
// after it. The name is there for test output.
struct FinishCase {
    const char* name;
    GameState state;
    CollisionEventType type;
    bool detectorIsShip;
    bool triggerIsFinishLine;
    GameState expectedState;
    GameResult expectedResult;
};

// GoogleTest finds this overload by its name and argument type and uses it to print a failing row
// by its name.
void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

// A trigger event as the physics makes it, naming both entities as they are now.
void Touch(Contexts& contexts, GameEntity* ship, GameEntity* line, CollisionEventType type) {
    // The creation indices are stored next to the pointers because entities are pooled: a pointer
    // alone cannot tell whether it still names the entity that was touched.
    contexts.input().CreateEntity()->AddTrigger(ship, line, type, ship->creationIndex(),
                                                line->creationIndex());
}

class WinAtFinishLineTest : public GameStateTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(WinAtFinishLineTest, TheShipEnteringTheFinishLineWinsOnlyInGameplay) {
    const FinishCase& param = GetParam();
    StartGroup();
    auto [ship, line] = ShipAndLine(param.detectorIsShip, param.triggerIsFinishLine);
    service_->SetState(param.state);
    Step();

    Touch(contexts_, ship, line, param.type);
    Step();

    EXPECT_EQ(service_->CurrentState(), param.expectedState);
    EXPECT_EQ(service_->CurrentGameResult(), param.expectedResult);
}

// The first row wins; each of the others changes one condition of it, which is enough to prevent
// the win.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinAtFinishLineTest,
    ::testing::Values(FinishCase{"enter in gameplay", GameState::Gameplay, CollisionEventType::Enter, true,
                                 true, GameState::GameOver, GameResult::Success},
                      FinishCase{"enter after the run", GameState::GameOver, CollisionEventType::Enter, true,
                                 true, GameState::GameOver, GameResult::None},
                      FinishCase{"exit", GameState::Gameplay, CollisionEventType::Exit, true, true,
                                 GameState::Gameplay, GameResult::None},
                      FinishCase{"not the ship", GameState::Gameplay, CollisionEventType::Enter, false, true,
                                 GameState::Gameplay, GameResult::None},
                      FinishCase{"not the finish line", GameState::Gameplay, CollisionEventType::Enter, true,
                                 false, GameState::Gameplay, GameResult::None}));

TEST_F(GameStateTest, TheCaptainDyingInTheStepTheShipFinishesLosesTheRun) {
    StartGroup();
    GameEntity* captain = contexts_.game().CreateEntity();
    captain->isCaptain(true);
    captain->AddHealth(10);
    auto [ship, line] = ShipAndLine(true, true);
    service_->SetState(GameState::Gameplay);
    Step();

    // Both endings are offered to the same step. The death must win, giving Failure, and the
    // finish-line trigger must not overwrite it with Success.
    captain->ReplaceHealth(0);
    Touch(contexts_, ship, line, CollisionEventType::Enter);
    Step();

    EXPECT_EQ(service_->CurrentState(), GameState::GameOver);
    EXPECT_EQ(service_->CurrentGameResult(), GameResult::Failure);
}

TEST_F(GameStateTest, AFinishLineEventWhoseLineWasDestroyedOrReusedChangesNothing) {
    StartGroup();
    auto [ship, line] = ShipAndLine(true, true);
    service_->SetState(GameState::Gameplay);
    Step();

    Touch(contexts_, ship, line, CollisionEventType::Enter);
    // After this the pool returns the same address for a new finish line, so the pointer in the
    // event looks valid again. The creation index taken at the touch is what still separates the
    // old line from the new one.
    line->Destroy();
    GameEntity* reused = contexts_.game().CreateEntity();
    reused->isFinishLine(true);
    // Without this reuse the test would cover only a destroyed line, so it stops here if the pool
    // behaves differently.
    ASSERT_EQ(reused, line) << "the pool hands the same entity out again";
    Step();

    EXPECT_EQ(service_->CurrentState(), GameState::Gameplay);
}

TEST_F(GameStateTest, HealthOfAnEntityThatIsNotTheCaptainChangesNothing) {
    StartGroup();
    // Has health but no captain flag, so its drop from 3 to 0 must not end the run.
    GameEntity* enemy = contexts_.game().CreateEntity();
    enemy->AddHealth(3);
    service_->SetState(GameState::Gameplay);
    Step();

    enemy->ReplaceHealth(0);
    Step();

    EXPECT_EQ(service_->CurrentState(), GameState::Gameplay);
}

} // namespace
} // namespace Ostrel
