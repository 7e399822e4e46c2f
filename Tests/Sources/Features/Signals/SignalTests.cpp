/*
 * Checks that a raised signal reaches its receivers once and then disappears. Raise puts the
 * signal into the meta context as an entity, DeliverEvents passes it to the listeners that the
 * receivers registered in Init, and the meta cleanup removes it in the same step. Tests that
 * depend on a component's start-up run runtime.Step before raising anything. The last test leaves
 * signals aside and plays a tween forwards and backwards through MoveInOutAnimation.
 */
#include "Engine/Tween/TweenAnimation.h"
#include "Engine/Ui/Button.h"
#include "Sources/Features/Signals/Views/MoveInOutAnimation.h"
#include "Sources/Features/Signals/Views/SignalViews.h"
#include "Sources/Generated/Meta/MetaCleanupSystems.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

// A component whose method the receivers' editor-bound calls run.
class CallLog : public engine::Cloneable<CallLog, engine::Behaviour> {
public:
    std::vector<std::string>* calls = nullptr;
};

class SignalTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    // The variable step as far as signals go: delivery, then cleanup.
    void VariableStep() {
        // Delivery has to come first: cleaning up before it would drop every pending signal
        // unheard.
        DeliverEvents();
        metaCleanup_.Cleanup();
    }
    std::size_t SignalEntities() { return contexts.meta().GetGroup(MetaMatcher::Signal()).count(); }
    // Registers the receiver at once, while its signal lists are still empty. Tests fill the lists
    // afterwards, so a receiver has to consult them when a signal arrives, not in Init.
    template <class TReceiver>
    TReceiver& AddReceiver(engine::GameObject& object) {
        auto& receiver = object.AddComponent<TReceiver>();
        receiver.Init(contexts);
        return receiver;
    }
    // The returned call ignores its target and writes to the fixture's calls_, so the order of
    // entries is the order of invocation.
    engine::BoundCall Log(const std::string& text) {
        return [this, text](engine::Component&) { calls_.push_back(text); };
    }

    // Nothing is set on either signal; receivers tell them apart by which object they are.
    std::shared_ptr<Signal> show_ = std::make_shared<Signal>();
    std::shared_ptr<Signal> other_ = std::make_shared<Signal>();
    std::vector<std::string> calls_;
    MetaCleanupSystems metaCleanup_{contexts};
};

// The same signal sits in both lists of all three receivers, and they settle it differently. The
// invoker runs both calls, activate before deactivate, while the object ends active and the window
// ends open.
TEST_F(SignalTest, ASignalInBothListsActivatesInvokesBothInOrderAndOpens) {
    engine::GameObject& shown = runtime.CreateGameObject("Shown");
    auto& activate = AddReceiver<ActivateOnSignal>(shown);
    activate.startActive = true;
    activate.activateSignals = {show_};
    activate.deactivateSignals = {show_};
    engine::GameObject& invoked = runtime.CreateGameObject("Invoked");
    auto& log = invoked.AddComponent<CallLog>();
    auto& invoke = AddReceiver<InvokeOnSignal>(invoked);
    invoke.activateSignals = {show_};
    invoke.deactivateSignals = {show_};
    invoke.OnActivateSignal.Add(log, "Activate", Log("activate"));
    invoke.OnDeactivateSignal.Add(log, "Deactivate", Log("deactivate"));
    Window& window = AddWindow("Window");
    auto& signalWindow = AddReceiver<SignalWindow>(window.gameObject());
    signalWindow.openSignals = {show_};
    signalWindow.closeSignals = {show_};
    runtime.Step(kFrame);
    // Switched off after the first step, so that ending up active can only be the signal's doing.
    shown.SetActive(false);

    Signals::Raise(contexts, show_);
    VariableStep();
    Frame();
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_EQ(calls_, (std::vector<std::string>{"activate", "deactivate"}));
    EXPECT_TRUE(window.IsOpened());
}

// The object would be switched off by show_, but only other_ is raised, so it has to stay active.
TEST_F(SignalTest, AnUnlistedSignalChangesNothingAndEveryEntityIsGoneAfterTheStep) {
    engine::GameObject& object = runtime.CreateGameObject("Object");
    object.SetActive(false); // configured before its first activation
    auto& activate = AddReceiver<ActivateOnSignal>(object);
    activate.startActive = true;
    activate.deactivateSignals = {show_};
    object.SetActive(true);
    runtime.Step(kFrame);
    Signals::Raise(contexts, other_);
    Signals::Raise(contexts, nullptr); // nothing to raise
    // One entity for two raises: the null one creates none.
    EXPECT_EQ(SignalEntities(), 1u);
    VariableStep();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(SignalEntities(), 0u);
}

// Each click raises a signal entity of its own. If signals were merged within a frame, the log
// would hold one entry instead of two.
TEST_F(SignalTest, TwoClicksInOneFrameAreHeardTwice) {
    engine::GameObject& buttonObject = AddElement("Button");
    buttonObject.AddComponent<engine::Button>();
    auto& sender = buttonObject.AddComponent<SignalButton>();
    sender.Init(contexts);
    sender.signal = show_;
    engine::GameObject& invoked = runtime.CreateGameObject("Invoked");
    auto& log = invoked.AddComponent<CallLog>();
    auto& invoke = AddReceiver<InvokeOnSignal>(invoked);
    invoke.activateSignals = {show_};
    invoke.OnActivateSignal.Add(log, "Activate", Log("heard"));
    runtime.Step(kFrame); // the button's Awake hooks the click
    buttonObject.GetComponent<engine::Button>()->onClick().Emit();
    buttonObject.GetComponent<engine::Button>()->onClick().Emit();
    VariableStep();
    EXPECT_EQ(calls_, (std::vector<std::string>{"heard", "heard"}));
}

TEST_F(SignalTest, ADestroyedReceiverHearsNothingAndItsListenerEntityIsGone) {
    engine::GameObject& object = runtime.CreateGameObject("Object");
    auto& log = object.AddComponent<CallLog>();
    auto& invoke = AddReceiver<InvokeOnSignal>(object);
    invoke.activateSignals = {show_};
    invoke.OnActivateSignal.Add(log, "Activate", Log("heard"));
    // Raised while the receiver still lives, so the signal is already pending when its listener
    // goes. Delivery must then find nobody, and no listener entity may be left behind.
    Signals::Raise(contexts, show_);
    runtime.DestroyImmediate(object);
    VariableStep();
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::AnySignalListener()).count(), 0u);
}

// startActive is left at its default here, so the first step hides the object. Listening has to go
// on while it is inactive, or no signal could ever show it again.
TEST_F(SignalTest, StartInactiveHidesOnFirstActivationAndAnActivateSignalShowsIt) {
    engine::GameObject& object = runtime.CreateGameObject("Object");
    auto& activate = AddReceiver<ActivateOnSignal>(object);
    activate.activateSignals = {show_};
    runtime.Step(kFrame);
    EXPECT_FALSE(object.activeSelf());
    Signals::Raise(contexts, show_);
    VariableStep();
    EXPECT_TRUE(object.activeSelf()) << "an inactive receiver still listens";
}

// Delivering show_ makes the relay raise other_, for which the same object listens. The cleanup at
// the end of that step removes the new signal too, so the second step has nothing to deliver.
TEST_F(SignalTest, ASignalRaisedDuringDeliveryIsNeverHeard) {
    engine::GameObject& relay = runtime.CreateGameObject("Relay");
    auto& event = relay.AddComponent<SignalEvent>();
    event.Init(contexts);
    event.signals = {other_};
    auto& invoke = AddReceiver<InvokeOnSignal>(relay);
    invoke.activateSignals = {show_};
    // The cast holds because the call is bound to this very SignalEvent as its target.
    invoke.OnActivateSignal.Add(
        event, "Signal", [](engine::Component& target) { static_cast<SignalEvent&>(target).Signal(); });
    auto& log = relay.AddComponent<CallLog>();
    invoke.deactivateSignals = {other_};
    invoke.OnDeactivateSignal.Add(log, "Deactivate", Log("relayed"));
    Signals::Raise(contexts, show_);
    VariableStep();
    VariableStep();
    EXPECT_TRUE(calls_.empty()) << "the relayed signal is cleaned up before any delivery";
    EXPECT_EQ(SignalEntities(), 0u);
}

TEST_F(SignalTest, MoveInOutStartsHiddenMovesInFromTheStartAndOutBackwards) {
    engine::GameObject& banner = runtime.CreateGameObject("Banner");
    auto& animation = banner.AddComponent<engine::tween::TweenAnimation>();
    animation.SetManager(&tweens.manager());
    animation.animationType = engine::tween::TweenAnimation::Kind::LocalMove;
    animation.endValue = {10.0f, 0.0f, 0.0f, 0.0f};
    animation.duration = 0.2f;
    animation.ease = engine::tween::Ease::Linear;
    // Playback is left to MoveInOutAnimation; a tween that started by itself would move the banner
    // before MoveIn.
    animation.autoPlay = false;
    auto& moveInOut = banner.AddComponent<MoveInOutAnimation>();
    runtime.Step(kFrame);
    EXPECT_FALSE(banner.activeSelf());

    moveInOut.MoveIn();
    EXPECT_TRUE(banner.activeSelf());
    // Twenty frames cover the 0.2 s tween as long as kFrame is at least 0.01 s.
    for (int i = 0; i < 20; ++i)
        runtime.Step(kFrame);
    EXPECT_FLOAT_EQ(banner.transform().localPosition().x, 10.0f);
    moveInOut.MoveOut();
    for (int i = 0; i < 20; ++i)
        runtime.Step(kFrame);
    // A tolerance is used because a relative comparison with zero would reject even a tiny
    // rounding remainder from the way back.
    EXPECT_NEAR(banner.transform().localPosition().x, 0.0f, 1e-4f);
    EXPECT_TRUE(banner.activeSelf()) << "moving out leaves the object active";
}

} // namespace
} // namespace Ostrel
