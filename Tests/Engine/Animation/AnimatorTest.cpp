/*
 * Runs animators on a controller loaded from the fixtures folder and checks how they change state,
 * call behaviours, handle parameters and send messages. The fixture registers the behaviour and
 * component types, loads the controller and steps the runtime by fixed frames. Probe behaviours
 * named in the controller file write every callback to one shared list, so the tests can compare
 * the exact order of enters and exits. Warnings are read from a recording log sink.
 */
#include "Engine/Animation/Animator.h"

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes each step it hears, with its label, to one shared list.
std::vector<std::string>* heard = nullptr;

// Each animator runs its own copies of these behaviours, so a test cannot easily hold on to one.
// They report through the file-level list instead, and the label tells them apart.
class Probe final : public CloneableBehaviour<Probe> {
public:
    std::string label;
    // Makes label a field that the controller file can set, which is where labels such as "idle"
    // and "attack" in the expected lists come from.
    static void DescribeFields(FieldTable<Probe>& fields) { fields.Add("label", &Probe::label); }

    void OnStateEnter(Animator&, const AnimatorStateInfo& state) override {
        heard->push_back(label + " enter " + std::string(state.name));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override {
        heard->push_back(label + " exit " + std::string(state.name));
    }
    // With the label "machine" this gives "machine machine enter", the doubled word seen in the
    // expected lists.
    void OnStateMachineEnter(Animator&) override { heard->push_back(label + " machine enter"); }
    void OnStateMachineExit(Animator&) override { heard->push_back(label + " machine exit"); }
};

// Sets the trigger from its own update, to show the animator steps after the update callbacks.
class Attacker final : public Cloneable<Attacker, Behaviour> {
public:
    Animator* animator = nullptr;
    bool attack = false;

protected:
    void Update() override {
        if (attack) {
            animator->SetTrigger("Attack");
            // Cleared at once so the trigger is set in one frame only. Otherwise the test could
            // not tell a consumed trigger from one set again.
            attack = false;
        }
    }
};

// Receives messages through the registry.
class Receiver final : public Cloneable<Receiver, Behaviour> {
public:
    int waves = 0;
    void Wave() { ++waves; }
    // Takes an argument, so that a broadcast has a registered method it must pass over.
    void Greet(int) {}
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // Each test gets a new fixture, so the shared pointer is aimed at that test's own empty
        // list.
        heard = &events_;
        // Behaviour names in controller files are looked up in this registry. Probe is the only
        // entry, which is why the unknown-behaviour message lists it alone.
        behaviours_.Register<Probe>("Probe");
        AnimatorController::Register(types_, behaviours_);
        components_.Register<Receiver>("Receiver")
            .Method("Wave", &Receiver::Wave)
            .Method("Greet", &Receiver::Greet);
        runtime_.log().AddSink(records_);
    }

    // Leaves the animator ready but not running: it starts in the next runtime step, so the
    // controller is in place by then. Animators made here share one controller asset.
    Animator& MakeAnimator(GameObject& object) {
        Animator& animator = object.AddComponent<Animator>();
        animator.controller = AssetRef<AnimatorController>(&assets_.Load<AnimatorController>("Crew"));
        animator.SetMessageRegistry(&components_);
        return animator;
    }

    // Seconds per step. The state timing traced in the trigger test depends on this value.
    static constexpr float kFrame = 0.1f;

    // All outlive the engine, whose shutdown still stops the animators and tells their behaviours.
    std::vector<std::string> events_;
    std::shared_ptr<RecordingLogSink> records_ = std::make_shared<RecordingLogSink>();
    StateMachineBehaviourRegistry behaviours_;
    TypeRegistry types_;
    ComponentRegistry components_;
    AssetDatabase assets_{std::string(OSTREL_FIXTURES_DIR) + "/Animation", types_};
    // Declared last, so it is destroyed first, while the event list and registries still exist.
    Runtime runtime_;
};

// Adding the component starts nothing; the first step does. Mood 1 and Speed 0.5 are set nowhere
// in the test, so they are the controller's defaults, and a parameter can be read by name or by
// hash.
TEST_F(AnimatorTest, StartingEntersTheMachineThenTheDefaultState) {
    GameObject& object = runtime_.CreateGameObject("Crew");
    Animator& animator = MakeAnimator(object);
    EXPECT_FALSE(animator.isRunning());
    runtime_.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.currentStateHash(), Animator::StringToHash("Idle"));
    EXPECT_EQ(events_, (std::vector<std::string>{"machine machine enter", "idle enter Idle"}));
    EXPECT_EQ(animator.GetInteger("Mood"), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat(Animator::StringToHash("Speed")), 0.5f);
}

TEST_F(AnimatorTest, ATriggerMovesTheStateOldExitBeforeNewEnterAndIsConsumed) {
    GameObject& object = runtime_.CreateGameObject("Crew");
    Animator& animator = MakeAnimator(object);
    Attacker& attacker = object.AddComponent<Attacker>();
    attacker.animator = &animator;
    runtime_.Step(kFrame);
    events_.clear();

    attacker.attack = true;
    runtime_.Step(kFrame); // the update sets it; the same frame's animator step takes it
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_EQ(events_, (std::vector<std::string>{"idle exit Idle", "attack enter Attack"}));

    // Consumed: back in Idle, the trigger does not fire again.
    runtime_.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Attack")); // 0.1 s of the 0.5 s it needs
    // Five more steps bring the time in Attack to 0.6 s, past the 0.5 s it needs, so the animator
    // is back in Idle. The extra step after that would enter Attack again if the trigger were
    // still set.
    for (int i = 0; i < 5; ++i) {
        runtime_.Step(kFrame);
    }
    EXPECT_TRUE(animator.IsInState("Idle"));
    runtime_.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionsAndConditionsOnEveryType) {
    GameObject& object = runtime_.CreateGameObject("Crew");
    Animator& animator = MakeAnimator(object);
    runtime_.Step(kFrame);
    // Entering Rest needs both conditions, Tired and Speed below 0.25. This meets only the first;
    // lowering Speed to 0.1 meets the second.
    animator.SetBool("Tired", true);
    runtime_.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle")); // Speed 0.5 is not below 0.25
    animator.SetFloat("Speed", 0.1f);
    runtime_.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Rest"));
    runtime_.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Rest")); // no move from any state into the state it is in
    // With Tired false, the conditions for Rest no longer hold, so they cannot pull the animator
    // back from Idle. Mood moves from its default 1 to 3 before the same step.
    animator.SetBool("Tired", false);
    animator.SetInteger("Mood", 3);
    runtime_.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// The animator is disabled while in Attack, so that starting again in Idle shows that the old
// state is not resumed.
TEST_F(AnimatorTest, DisablingLeavesTheStateThenTheMachineAndEnablingStartsAgain) {
    GameObject& object = runtime_.CreateGameObject("Crew");
    Animator& animator = MakeAnimator(object);
    runtime_.Step(kFrame);
    animator.SetTrigger("Attack");
    runtime_.Step(kFrame);
    events_.clear();
    // No step follows: the exit callbacks run inside this call, the state before the machine, and
    // the state name is empty afterwards. Enabling likewise enters the default state at once.
    animator.SetEnabled(false);
    EXPECT_EQ(events_, (std::vector<std::string>{"attack exit Attack", "machine machine exit"}));
    EXPECT_FALSE(animator.isRunning());
    EXPECT_EQ(animator.currentStateName(), "");
    events_.clear();
    animator.SetEnabled(true);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(events_, (std::vector<std::string>{"machine machine enter", "idle enter Idle"}));
    events_.clear();
    // Destroying a running animator's object gives the same order of exits as disabling it.
    runtime_.DestroyImmediate(object);
    EXPECT_EQ(events_, (std::vector<std::string>{"idle exit Idle", "machine machine exit"}));
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersAreWarnedAndIgnored) {
    GameObject& object = runtime_.CreateGameObject("Crew");
    Animator& animator = MakeAnimator(object);
    runtime_.Step(kFrame);
    // The mistyped call must leave the trigger unset, so the animator is still in Idle after the
    // step.
    animator.SetBool("Attack", true); // a trigger, not a bool
    animator.SetInteger("Missing", 4);
    EXPECT_EQ(animator.GetInteger("Missing"), 0);
    runtime_.Step(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
    // One warning each for SetBool, SetInteger and GetInteger. Reading an undeclared parameter
    // also warns, and returns 0.
    EXPECT_EQ(records_->Count(LogLevel::Warning), 3U);
    EXPECT_TRUE(records_->Contains("SetBool: Bool of a Trigger parameter on 'Crew'"));
}

// Both animators use the same controller asset. Behaviours can hold state of their own, so the
// copies must differ between the animators and also from the asset's instance.
TEST_F(AnimatorTest, EachAnimatorRunsItsOwnCopiesOfTheBehaviours) {
    GameObject& first = runtime_.CreateGameObject("A");
    GameObject& second = runtime_.CreateGameObject("B");
    Animator& a = MakeAnimator(first);
    Animator& b = MakeAnimator(second);
    runtime_.Step(kFrame);
    ASSERT_EQ(a.BehavioursOf("Idle").size(), 1U);
    EXPECT_NE(a.BehavioursOf("Idle")[0].get(), b.BehavioursOf("Idle")[0].get());
    EXPECT_NE(a.BehavioursOf("Idle")[0].get(),
              assets_.Load<AnimatorController>("Crew").states[0].behaviours[0].get());
}

// The runtime is never stepped here, so a broadcast does not need a running animator. Method names
// are looked up in the component registry that MakeAnimator passes in.
TEST_F(AnimatorTest, MessagesReachArgumentlessMethodsOnTheObjectAndItsActiveChildren) {
    GameObject& object = runtime_.CreateGameObject("Crew");
    Animator& animator = MakeAnimator(object);
    Receiver& own = object.AddComponent<Receiver>();
    GameObject& child = runtime_.CreateGameObject("Child");
    child.transform().SetParent(&object.transform());
    Receiver& childReceiver = child.AddComponent<Receiver>();
    GameObject& hidden = runtime_.CreateGameObject("Hidden");
    hidden.transform().SetParent(&object.transform());
    Receiver& hiddenReceiver = hidden.AddComponent<Receiver>();
    hidden.SetActive(false);

    // The result counts the methods called: one on the object and one on its active child, with
    // the inactive child skipped. A name that matches nothing callable gives 0 and no warning.
    EXPECT_EQ(animator.BroadcastMessage("Wave"), 2);
    EXPECT_EQ(own.waves, 1);
    EXPECT_EQ(childReceiver.waves, 1);
    EXPECT_EQ(hiddenReceiver.waves, 0);
    EXPECT_EQ(animator.BroadcastMessage("Greet"), 0); // takes an argument
    EXPECT_EQ(animator.BroadcastMessage("Dance"), 0);
    EXPECT_EQ(records_->Count(LogLevel::Warning), 0U);
}

// Each controller holds one mistake, and its error must name both the problem and the file. A
// controller that loads is recorded as a failure without ending the loop, so the remaining cases
// still run.
TEST_F(AnimatorTest, BadControllersAreRefusedNamingTheProblem) {
    struct Case {
        const char* id;
        const char* problem;
    };
    const Case cases[] = {
        {"Bad/UnknownState", "\"to\" names no state: \"Run\""},
        {"Bad/UnsuitedMode", "the mode If does not suit the Float parameter \"Speed\""},
        {"Bad/TwoStatesOfOneName", "a second state named \"Idle\""},
        {"Bad/UnknownBehaviour", "unknown behaviour type \"Dance\"; known types: Probe"},
        {"Bad/NoStates", "needs \"states\""},
        {"Bad/UnknownDefault", "names no state: \"Run\""},
        {"Bad/UnknownParameter", "names no parameter: \"Go\""},
    };
    for (const Case& c : cases) {
        try {
            assets_.Load(c.id);
            ADD_FAILURE() << c.id << " was read";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(std::string(c.id) + ".json"), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace engine
