/*
 * Checks that resetting an entity context switches the reactive systems off for its duration and
 * back on afterwards, whether or not it succeeds. ContextService announces the reset, and the
 * GameController initialised with it passes the switch on to its input, fixed and variable lists.
 * A probe in each list shows through its collector's state and its running total whether the
 * switch reached it and whether old entities leaked through.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/GameController.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

// Collects game entities whose Health was added and counts what it handled.
class HealthProbeSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit HealthProbeSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game()) {}
    // Counts entities, not runs, and is never set back, so a total of 1 after a reset also proves
    // that nothing older was handled.
    int handled = 0;

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override {
        return context.CreateCollector(GameMatcher::Health(), ecs::GroupEvent::Added);
    }
    bool Filter(GameEntity& entity) override { return entity.hasHealth(); }
    void Execute(const std::vector<GameEntity*>& entities) override {
        handled += static_cast<int>(entities.size());
    }
};

// A game controller over three small lists, each holding one probe; the probe
// of the fixed list sits inside a nested group.
class ContextResetTest : public ::testing::Test {
protected:
    // The lists are filled and the container built before Init hands them all to the controller.
    ContextResetTest() {
        runtime_.log().AddSink(logSink_);
        container_->Build();
        input_.Add(inputProbe_);
        nested_.Add(fixedProbe_);
        fixed_.Add(nested_);
        variable_.Add(variableProbe_);
        controller_ = &runtime_.CreateGameObject("GameController").AddComponent<GameController>();
        controller_->Init(input_, fixed_, variable_, frameTimer_, *container_, contextService_,
                          updateService_);
    }
    // The controller refers to the lists, the timer and the services, which are declared after
    // runtime_ and so are destroyed before it. Left to the runtime, the controller would outlive
    // everything it refers to.
    ~ContextResetTest() override { runtime_.DestroyImmediate(controller_->gameObject()); }

    // The order is input, fixed, variable. The fixed probe is reached through the nested group, so
    // its state also shows that the switch travels down into groups.
    std::vector<bool> ActiveStates() const {
        return {inputProbe_.collector()->isActive(), fixedProbe_.collector()->isActive(),
                variableProbe_.collector()->isActive()};
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    HealthProbeSystem inputProbe_{contexts_};
    HealthProbeSystem fixedProbe_{contexts_};
    HealthProbeSystem variableProbe_{contexts_};
    InjectableFeature input_{"InputStepSystems"};
    InjectableFeature nested_{"Nested"};
    InjectableFeature fixed_{"FixedStepSystems"};
    InjectableFeature variable_{"VariableStepSystems"};
    FrameTimer frameTimer_{runtime_.time()};
    UpdateService updateService_;
    ContextService contextService_{runtime_.log()};
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("core");
    GameController* controller_ = nullptr;
};

TEST_F(ContextResetTest, ReactiveSystemsAreOffDuringTheResetAndOnAfterIt) {
    // Filled from inside the reset by the handler below. The scoped connection is declared later
    // and therefore ends first, so the handler never writes to a vector that is gone.
    std::vector<bool> during;
    engine::ScopedConnection probe =
        contextService_.onBeforeContextReset.Connect([&](ecs::ContextBase&) { during = ActiveStates(); });

    EXPECT_TRUE(contextService_.ResetContext(contexts_.game()));

    EXPECT_EQ(during, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ActiveStates(), (std::vector<bool>{true, true, true}));
}

TEST_F(ContextResetTest, NothingCollectedBeforeTheResetIsHandledAfterItAndIdsRestartAtZero) {
    for (int i = 0; i < 3; ++i)
        contexts_.game().CreateEntity()->AddHealth(5);

    contextService_.ResetContext(contexts_.game());
    // One step runs both the fixed and the variable list, so the three entities collected before
    // the reset would be counted here if the collectors had kept them.
    runtime_.Step(0.02f);
    EXPECT_EQ(fixedProbe_.handled, 0);
    EXPECT_EQ(contexts_.game().count(), 0u);

    GameEntity* first = contexts_.game().CreateEntity();
    first->AddHealth(1);
    runtime_.Step(0.02f);
    // Without a restart the index would be 3, following the three entities created earlier.
    EXPECT_EQ(first->creationIndex(), 0);
    EXPECT_EQ(fixedProbe_.handled, 1);
    EXPECT_EQ(variableProbe_.handled, 1);
}

TEST_F(ContextResetTest, FailedResetIsLoggedAndSwitchesTheReactiveSystemsBackOn) {
    GameEntity* held = contexts_.game().CreateEntity();
    int holder = 0;
    // A reference still held by someone makes the reset fail. The address of holder serves only as
    // the identity of the owner, and the later Release must pass the same one.
    held->Retain(&holder);

    EXPECT_FALSE(contextService_.ResetContext(contexts_.game()));

    EXPECT_EQ(ActiveStates(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(logSink_->ContainsFrom(ContextService::kLogSource, "reset of the Game context failed"));
    EXPECT_FALSE(held->isEnabled()); // the entities are destroyed all the same
    // Until this line the reference keeps the destroyed entity readable; it is given back before
    // the contexts are torn down.
    held->Release(&holder);
}

TEST_F(ContextResetTest, AResetAfterTheControllerIsGoneLeavesNothingDangling) {
    runtime_.DestroyImmediate(controller_->gameObject());
    // Gives the fixture's destructor a living controller to destroy. It is never initialised, so
    // it takes no part in the reset that follows.
    controller_ = &runtime_.CreateGameObject("Replacement").AddComponent<GameController>();

    EXPECT_TRUE(contextService_.ResetContext(contexts_.game()));
    // With no controller listening, nobody switches the collectors off, and they simply stay on. A
    // connection left over from the destroyed controller would be called during this reset.
    EXPECT_EQ(ActiveStates(), (std::vector<bool>{true, true, true}));
}

} // namespace
} // namespace Ostrel
