#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/BootStrapper.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/GameState/GameStateInstaller.h"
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
    RecordingExitSystem(Contexts& contexts, GameState state)
        : ExitGameStateSystem(contexts, state) {}
    std::vector<GameState> calls;

protected:
    void OnExit(GameState current) override { calls.push_back(current); }
};

// The game-state group of the fixed step, injected from its own container.
class GameStateTest : public ::testing::Test {
protected:
    GameStateTest() {
        runtime.log().AddSink(logSink);
        container->Bind<Contexts>().FromInstance(contexts);
        container->Bind<engine::Runtime>().FromInstance(runtime);
        container->Bind<GameStateConfig>().FromInstance(config);
        container->Install<GameStateInstaller>();
        // The group's pool cleaner takes the gameplay pool, as in the core container.
        container->Install<ObjectPoolInstaller>();
        container->Build();
        service = &container->Resolve<GameStateService>();
    }

    void StartGroup() {
        group.InjectSelfAndChildren(*container);
        group.Initialize();
    }

    // One fixed step of the group.
    void Step() {
        group.Execute();
        group.Cleanup();
    }

    MetaContext& meta() { return contexts.meta(); }

    std::pair<GameEntity*, GameEntity*> ShipAndLine(bool isShip, bool isFinishLine) {
        GameEntity* ship = contexts.game().CreateEntity();
        ship->isShip(isShip);
        GameEntity* line = contexts.game().CreateEntity();
        line->isFinishLine(isFinishLine);
        return {ship, line};
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    GameStateConfig config;
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("core");
    GameStateService* service = nullptr;
    GameStateSystem group{contexts};
};

TEST_F(GameStateTest, StateReadsNoneBeforeInitialisationAndIsNoneAfterIt) {
    EXPECT_EQ(service->CurrentState(), GameState::None);
    EXPECT_FALSE(meta().hasGameState());

    StartGroup();

    ASSERT_TRUE(meta().hasGameState());
    EXPECT_EQ(meta().gameState().current, GameState::None);
    EXPECT_EQ(meta().gameState().previous, GameState::None);
}

TEST_F(GameStateTest, BootDoneMovesToTheTitleScreenWithSubStateNone) {
    StartGroup();
    service->SetSubState(GameSubState::PerkPick);

    BootStrapper::BootDone().Emit();

    EXPECT_EQ(service->CurrentState(), GameState::TitleScreen);
    EXPECT_EQ(service->PreviousState(), GameState::None);
    EXPECT_EQ(service->CurrentSubState(), GameSubState::None);
}

TEST_F(GameStateTest, BootDoneGoesToTheMainMenuWhenTheTitleScreenIsSkipped) {
    config.skipTitleScreen = true;
    StartGroup();

    BootStrapper::BootDone().Emit();

    EXPECT_EQ(service->CurrentState(), GameState::MainMenu);
}

TEST_F(GameStateTest, BootDoneAfterTheGroupIsGoneCallsNothing) {
    {
        GameStateSystem shortLived(contexts);
        shortLived.InjectSelfAndChildren(*container);
        shortLived.Initialize();
    }
    BootStrapper::BootDone().Emit();
    EXPECT_EQ(service->CurrentState(), GameState::None);
}

TEST_F(GameStateTest, RequestIsAppliedInTheNextFixedStepAndItsEntityDestroyed) {
    StartGroup();
    service->RequestStateChange(GameState::MainMenu);
    EXPECT_EQ(service->CurrentState(), GameState::None);
    EXPECT_EQ(contexts.input().count(), 1u);

    Step();

    EXPECT_EQ(service->CurrentState(), GameState::MainMenu);
    EXPECT_EQ(contexts.input().count(), 0u);
}

TEST_F(GameStateTest, SeveralRequestsInOneStepLastWinsAllAreDestroyedWithAWarning) {
    StartGroup();
    service->RequestStateChange(GameState::MainMenu);
    service->RequestStateChange(GameState::Gameplay);
    service->RequestStateChange(GameState::PreGameplay);
    service->RequestGameResultChange(GameResult::Failure);
    service->RequestGameResultChange(GameResult::Success);

    Step();

    EXPECT_EQ(service->CurrentState(), GameState::PreGameplay);
    EXPECT_EQ(service->PreviousState(), GameState::None);
    EXPECT_EQ(service->CurrentGameResult(), GameResult::Success);
    EXPECT_EQ(contexts.input().count(), 0u);
    EXPECT_TRUE(logSink->Contains("3 game-state requests in one step", engine::LogLevel::Warning));
    EXPECT_TRUE(logSink->Contains("2 game-result requests in one step", engine::LogLevel::Warning));
}

TEST_F(GameStateTest, SetStateActsAtOnceAndStampsTheEngineGameTime) {
    StartGroup();
    runtime.Step(0.25f);
    runtime.Step(0.25f);

    service->SetState(GameState::MainMenu);

    EXPECT_EQ(service->CurrentState(), GameState::MainMenu);
    ASSERT_TRUE(meta().hasGameStateLastChangeTime());
    EXPECT_FLOAT_EQ(meta().gameStateLastChangeTime().value, 0.5f);
}

TEST_F(GameStateTest, SettingTheCurrentStateAgainRunsEnterAndExitForIt) {
    auto enter = ecs::MakeReactiveSystem<RecordingEnterSystem>(contexts, GameState::MainMenu);
    auto exit = ecs::MakeReactiveSystem<RecordingExitSystem>(contexts, GameState::MainMenu);
    service->SetState(GameState::MainMenu);
    enter->Run();
    exit->Run();
    EXPECT_EQ(enter->calls, (std::vector<GameState>{GameState::None}));
    EXPECT_TRUE(exit->calls.empty());

    service->SetState(GameState::MainMenu);
    enter->Run();
    exit->Run();

    EXPECT_EQ(enter->calls, (std::vector<GameState>{GameState::None, GameState::MainMenu}));
    EXPECT_EQ(exit->calls, (std::vector<GameState>{GameState::MainMenu}));
    EXPECT_EQ(service->PreviousState(), GameState::MainMenu);
}

TEST_F(GameStateTest, TwoChangesBeforeASystemRunsReachItOnceWithTheLastValues) {
    auto enterGameplay = ecs::MakeReactiveSystem<RecordingEnterSystem>(contexts, GameState::Gameplay);
    auto enterPre = ecs::MakeReactiveSystem<RecordingEnterSystem>(contexts, GameState::PreGameplay);
    auto exitPre = ecs::MakeReactiveSystem<RecordingExitSystem>(contexts, GameState::PreGameplay);
    service->SetState(GameState::PreGameplay);
    service->SetState(GameState::Gameplay);

    enterGameplay->Run();
    enterPre->Run();
    exitPre->Run();

    EXPECT_EQ(enterGameplay->calls, (std::vector<GameState>{GameState::PreGameplay}));
    EXPECT_TRUE(enterPre->calls.empty()); // the intermediate state is not seen
    EXPECT_EQ(exitPre->calls, (std::vector<GameState>{GameState::Gameplay}));
}

TEST_F(GameStateTest, EnteringGameplayRemovesTheResultOfTheLastRunAlsoOneRequestedInTheSameStep) {
    StartGroup();
    service->SetGameResult(GameResult::Failure);
    service->RequestStateChange(GameState::Gameplay);
    service->RequestGameResultChange(GameResult::Success);

    Step();

    EXPECT_EQ(service->CurrentState(), GameState::Gameplay);
    EXPECT_FALSE(meta().hasGameResult());
    EXPECT_EQ(service->CurrentGameResult(), GameResult::None);
}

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
    GameEntity* captain = contexts.game().CreateEntity();
    captain->isCaptain(true);
    captain->AddHealth(10);
    service->SetState(param.state);
    Step();

    captain->ReplaceHealth(param.health);
    Step();

    EXPECT_EQ(service->CurrentState(), param.expectedState);
    EXPECT_EQ(service->CurrentGameResult(), param.expectedResult);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoseByCaptainDeathTest,
    ::testing::Values(CaptainCase{GameState::Gameplay, 0, GameState::GameOver, GameResult::Failure},
                      CaptainCase{GameState::Gameplay, -5, GameState::GameOver, GameResult::Failure},
                      CaptainCase{GameState::Gameplay, 1, GameState::Gameplay, GameResult::None},
                      CaptainCase{GameState::GameOver, 0, GameState::GameOver, GameResult::None},
                      CaptainCase{GameState::MainMenu, 0, GameState::MainMenu, GameResult::None}));

struct FinishCase {
    const char* name;
    GameState state;
    CollisionEventType type;
    bool detectorIsShip;
    bool triggerIsFinishLine;
    GameState expectedState;
    GameResult expectedResult;
};

void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

// A trigger event as the physics makes it, naming both entities as they are now.
void Touch(Contexts& contexts, GameEntity* ship, GameEntity* line, CollisionEventType type) {
    contexts.input().CreateEntity()->AddTrigger(ship, line, type, ship->creationIndex(),
                                                line->creationIndex());
}

class WinAtFinishLineTest : public GameStateTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(WinAtFinishLineTest, TheShipEnteringTheFinishLineWinsOnlyInGameplay) {
    const FinishCase& param = GetParam();
    StartGroup();
    auto [ship, line] = ShipAndLine(param.detectorIsShip, param.triggerIsFinishLine);
    service->SetState(param.state);
    Step();

    Touch(contexts, ship, line, param.type);
    Step();

    EXPECT_EQ(service->CurrentState(), param.expectedState);
    EXPECT_EQ(service->CurrentGameResult(), param.expectedResult);
}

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
    GameEntity* captain = contexts.game().CreateEntity();
    captain->isCaptain(true);
    captain->AddHealth(10);
    auto [ship, line] = ShipAndLine(true, true);
    service->SetState(GameState::Gameplay);
    Step();

    captain->ReplaceHealth(0);
    Touch(contexts, ship, line, CollisionEventType::Enter);
    Step();

    EXPECT_EQ(service->CurrentState(), GameState::GameOver);
    EXPECT_EQ(service->CurrentGameResult(), GameResult::Failure);
}

TEST_F(GameStateTest, AFinishLineEventWhoseLineWasDestroyedOrReusedChangesNothing) {
    StartGroup();
    auto [ship, line] = ShipAndLine(true, true);
    service->SetState(GameState::Gameplay);
    Step();

    Touch(contexts, ship, line, CollisionEventType::Enter);
    line->Destroy();
    GameEntity* reused = contexts.game().CreateEntity();
    reused->isFinishLine(true);
    ASSERT_EQ(reused, line) << "the pool hands the same entity out again";
    Step();

    EXPECT_EQ(service->CurrentState(), GameState::Gameplay);
}

TEST_F(GameStateTest, HealthOfAnEntityThatIsNotTheCaptainChangesNothing) {
    StartGroup();
    GameEntity* enemy = contexts.game().CreateEntity();
    enemy->AddHealth(3);
    service->SetState(GameState::Gameplay);
    Step();

    enemy->ReplaceHealth(0);
    Step();

    EXPECT_EQ(service->CurrentState(), GameState::Gameplay);
}

} // namespace
} // namespace Ostrel
