/*
 * Checks views that switch an object, canvas group, button or behaviour on and off, directly or
 * after a delay. UpdateState schedules a change through the timer service, SetState applies one at
 * once, and Advance moves clocks, timers, events and tweens on in a fixed order. The game state
 * and pause views get their orders from context events, so a state change shows only after an
 * Advance. Several tests reset the game context or destroy a view midway, since pending timers and
 * listeners are entities that must neither be lost nor outlive their view.
 */
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/GameState/Views/GameStateEnablers.h"
#include "Sources/Features/Pause/Views/PauseEnabler.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Features/Timer/Systems/TimerSystem.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

// A view that hands its test's conditions straight to the enabler.
class TestEnabler : public engine::Cloneable<TestEnabler, MonoEnabler> {};

class EnablerTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    void SetUp() override {
        // The timer system needs its clock before the first Advance, and the clock must be started
        // for time to pass.
        timerSystem_.Init(frameTimer_, runtime.log());
        frameTimer_.Start();
    }
    // Frames of real time: the clocks, the timers of the fixed step, the
    // events, then the engine's step (tweens).
    void Advance(float seconds) {
        // The margin keeps float error in the sum from adding a frame beyond `seconds`.
        for (float done = 0.0f; done + 1e-4f < seconds; done += kFrame) {
            frameTimer_.Update(kFrame);
            timerSystem_.Execute();
            FixedStep();
            gameEvents_.Execute();
            DeliverEvents();
            runtime.Step(kFrame);
        }
    }
    template <class TView>
    TView& AddView(engine::GameObject& object) {
        auto& view = object.AddComponent<TView>();
        // Must run before UpdateState, which needs the timers for delays and the tween manager for
        // fades.
        view.InternalInit(timers_, &tweens.manager(), &contextService_);
        return view;
    }

    // Declared ahead of the timer service, which is built from it; the members below depend on
    // this order.
    FrameTimer frameTimer_{runtime.time()};
    TimerService timers_{contexts, frameTimer_};
    TimerSystem timerSystem_{contexts};
    ContextService contextService_{runtime.log()};
    GameEventSystems gameEvents_{contexts};
};

TEST_F(EnablerTest, ADelayedCanvasGroupChangeFadesTheConfiguredGroupOverRealTime) {
    engine::GameObject& host = runtime.CreateGameObject("Host");
    engine::GameObject& panel = runtime.CreateGameObject("Panel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    // Starts hidden, so the rise of alpha and the later switch of interactable are both visible.
    CanvasGroupExtensions::SetActive(group, false);
    auto& view = AddView<TestEnabler>(host);
    view.mode = MonoEnabler::Mode::CanvasGroup;
    view.canvasGroupToEnable = engine::Ref<engine::CanvasGroup>(group);
    view.fadeCanvasGroup = true;
    view.stateChangeDelay = 0.5f;
    frameTimer_.TimeScale(0.0f); // the fade and the change run on real time

    view.UpdateState(true);
    // Roughly half of the 0.5 s delay, so alpha is somewhere in the middle; the next Advance
    // brings the total to 0.56 s, past the end.
    Advance(0.26f);
    EXPECT_GT(group.alpha, 0.2f);
    EXPECT_LT(group.alpha, 0.8f);
    EXPECT_FALSE(group.interactable) << "interactivity comes with the change, at the end of the delay";
    Advance(0.3f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
    EXPECT_TRUE(group.blocksRaycasts);
}

TEST_F(EnablerTest, ChangesWithinOneDelayApplyInCallOrderAndInvertWhenAsked) {
    engine::GameObject& host = runtime.CreateGameObject("Host");
    engine::GameObject& target = runtime.CreateGameObject("Target");
    auto& view = AddView<TestEnabler>(host);
    view.objectToEnable = engine::Ref<engine::GameObject>(&target);
    view.stateChangeDelay = 0.5f;

    // The first change is due at 0.5 s and the second, asked for at 0.2 s, at 0.7 s. The checks at
    // 0.54 s and 0.74 s fall just after each, so a second call must not cancel or overtake the
    // first.
    view.UpdateState(false);
    Advance(0.2f);
    view.UpdateState(true);
    Advance(0.34f);
    EXPECT_FALSE(target.activeSelf()) << "the first change applied at its time";
    Advance(0.2f);
    EXPECT_TRUE(target.activeSelf()) << "then the second";

    view.stateChangeDelay = 0.0f;
    view.disableInstead = true;
    view.UpdateState(true);
    // Checked with no Advance in between: a delay of 0 skips the timer.
    EXPECT_FALSE(target.activeSelf()) << "no delay: at once, inverted";
}

TEST_F(EnablerTest, EachModeSwitchesItsTargetAndAMissingTargetIsLeftAlone) {
    engine::GameObject& host = AddElement("Host");
    auto& button = host.AddComponent<ButtonWrapper>();
    engine::GameObject& other = runtime.CreateGameObject("Other");
    auto& behaviour = other.AddComponent<TestEnabler>();
    auto& view = AddView<TestEnabler>(host);

    view.mode = MonoEnabler::Mode::Button; // the own object's button when unset
    // No button is assigned, so the view looks for one on its own object.
    view.SetState(false);
    EXPECT_FALSE(button.Interactable());
    view.mode = MonoEnabler::Mode::Behaviour;
    // With no reference set this must do nothing rather than fail; the same call works once the
    // reference is given.
    view.SetState(false); // no behaviour set: nothing
    view.behaviourToEnable = engine::Ref<engine::Behaviour>(behaviour);
    view.SetState(false);
    EXPECT_FALSE(behaviour.enabled());
    view.mode = MonoEnabler::Mode::CanvasGroup;
    view.SetState(true); // the host has no canvas group: nothing
    view.mode = MonoEnabler::Mode::Window;
    view.SetState(true); // nor a window
    EXPECT_EQ(view.GetWindow(), nullptr);
    // Kept for last because it switches off the host that carries the view.
    view.mode = MonoEnabler::Mode::SceneObject;
    view.SetState(false);
    EXPECT_FALSE(host.activeSelf()) << "the own object when none is set";
}

TEST_F(EnablerTest, AChangePendingAtAGameContextResetFiresAfterItAtItsOwnTime) {
    engine::GameObject& host = runtime.CreateGameObject("Host");
    engine::GameObject& target = runtime.CreateGameObject("Target");
    auto& view = AddView<TestEnabler>(host);
    view.objectToEnable = engine::Ref<engine::GameObject>(&target);
    view.stateChangeDelay = 1.0f;

    view.UpdateState(false);
    Advance(0.4f);
    // The reset comes at 0.4 s of a 1 s delay and wipes the timer entity. At 0.9 s the target is
    // still on and at 1.1 s it is off, so the remaining 0.6 s were kept and the delay did not
    // start over.
    ASSERT_TRUE(contextService_.ResetContext(contexts.game()));
    Advance(0.5f);
    EXPECT_TRUE(target.activeSelf());
    Advance(0.2f);
    EXPECT_FALSE(target.activeSelf()) << "the reset ended the timer; the change was re-armed for the rest";
}

TEST_F(EnablerTest, AViewDestroyedWithAChangePendingIsNeverTouched) {
    engine::GameObject& host = runtime.CreateGameObject("Host");
    engine::GameObject& target = runtime.CreateGameObject("Target");
    auto& view = AddView<TestEnabler>(host);
    view.objectToEnable = engine::Ref<engine::GameObject>(&target);
    view.stateChangeDelay = 0.3f;
    view.UpdateState(false);
    // Destroys the host and its view but not the target, so a change that still fired would be
    // seen on the target.
    runtime.DestroyImmediate(host);
    Advance(0.5f);
    EXPECT_TRUE(target.activeSelf());
    EXPECT_EQ(contexts.game().count(), 0u) << "its timer went with it";
}

TEST_F(EnablerTest, EnableOnGameStateWaitsForTheFirstChangeAndTheTitleScreenSettingDecidesOnce) {
    engine::GameObject& menu = runtime.CreateGameObject("Menu");
    auto& onState = AddView<EnableOnGameState>(menu);
    onState.states = {GameState::MainMenu};
    DeliverEvents(); // the world's first state is heard before the view exists
    onState.Init(contexts);
    // Registering the listener alone must not apply the current state; only an event does.
    Advance(kFrame);
    EXPECT_TRUE(menu.activeSelf()) << "as authored until a change";
    gameState.SetState(GameState::TitleScreen);
    Advance(kFrame);
    EXPECT_FALSE(menu.activeSelf());
    // Back to a listed state, which shows the view still hears events while its object is
    // inactive.
    gameState.SetState(GameState::MainMenu);
    Advance(kFrame);
    EXPECT_TRUE(menu.activeSelf());
    runtime.DestroyImmediate(menu);
    // Counts listener entities in the meta context: one left behind would refer to a destroyed
    // view.
    EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::AnyGameStateListener()).count(), 0u)
        << "the listener entity goes with the view";

    GameStateConfig skipping;
    skipping.skipTitleScreen = true;
    engine::GameObject& title = runtime.CreateGameObject("Title");
    // Decided inside Init from the setting, so no Advance is needed before the check.
    AddView<EnableOnNotSkippedTitleScreen>(title).Init(skipping);
    EXPECT_FALSE(title.activeSelf());
}

TEST_F(EnablerTest, PauseEnablerShowsWhilePausedAndHidesOnLeavingPlay) {
    engine::GameObject& host = runtime.CreateGameObject("PauseMenu");
    auto& view = AddView<PauseEnabler>(host);
    view.Init(contexts);
    // The pause value is set in PreGameplay and an event has to be delivered before the view hides
    // its object.
    gameState.SetState(GameState::PreGameplay);
    contexts.game().ReplacePause(false);
    Advance(kFrame);
    EXPECT_FALSE(host.activeSelf());
    gameState.SetState(GameState::Gameplay);
    contexts.game().ReplacePause(true);
    Advance(kFrame);
    EXPECT_TRUE(host.activeSelf());
    // Pause stays true here, so the hiding can only come from the change of state.
    gameState.SetState(GameState::GameOver); // still paused
    Advance(kFrame);
    EXPECT_FALSE(host.activeSelf()) << "told to hide on leaving play";
    // Sets pause again in GameOver; if the listener were still registered, this would bring the
    // menu back.
    contexts.game().ReplacePause(true);
    Advance(kFrame);
    EXPECT_FALSE(host.activeSelf()) << "no pause listener outside a run";
}

TEST_F(EnablerTest, PauseEnablerLeavesAnEntityThatTookItsListenersSlotAfterAReset) {
    engine::GameObject& host = runtime.CreateGameObject("PauseMenu");
    auto& view = AddView<PauseEnabler>(host);
    view.Init(contexts);
    gameState.SetState(GameState::PreGameplay);
    Advance(kFrame);
    // The reset destroys the view's listener entity while the view lives on, possibly with a stale
    // reference to it.
    ASSERT_TRUE(contextService_.ResetContext(contexts.game()));
    // The new entity may reuse the place of the old listener, so the view must recognise that it
    // is not its own.
    GameEntity* stranger = contexts.game().CreateEntity();
    const int strangerIndex = stranger->creationIndex();
    runtime.DestroyImmediate(host);
    EXPECT_TRUE(stranger->isEnabled());
    // An unchanged creation index together with isEnabled shows that the entity was not destroyed
    // and recycled when the view went.
    EXPECT_EQ(stranger->creationIndex(), strangerIndex);
}

} // namespace
} // namespace Ostrel
