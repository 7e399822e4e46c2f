/*
 * Runs the animator state behaviours inside a real engine runtime and checks the parameters,
 * triggers and messages they produce. A test declares the parameters its behaviour writes, hands
 * the behaviour to Start, then moves the machine with Enter and Leave, each of which sets a
 * trigger and steps one frame. The fixture's controller and runtime are shared by all these
 * helpers. The last test needs no runtime: it creates the behaviours by name from a registry and
 * reads one from JSON.
 */
#include "_OstrelCommon/Scripts/StateBehaviours/Util/StateBehaviours.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <set>

namespace Ostrel::Common::StateBehaviours {
namespace {

using engine::AnimatorParameterType;

// Two states, Rest (the default) and Busy, switched by the triggers Go and
// Back; the behaviours under test sit on Busy.
class StateBehavioursTest : public ::testing::Test {
protected:
    // A fixed seed makes the random tests draw the same sequence on each run, so a failure can be
    // reproduced.
    StateBehavioursTest() { runtime_.random().SetSeed(2024); }

    void Declare(std::string name, AnimatorParameterType type) {
        controller_.parameters.push_back({std::move(name), type});
    }

    // Call this once per test, after declaring the test's own parameters, because it appends to
    // the shared controller and then steps the engine. That first step is what lets the animator
    // enter its default state, so behaviours on the machine itself have run by the time this
    // returns. The list is taken by value and moved into the Busy state, which then owns the
    // behaviours.
    engine::Animator& Start(std::vector<std::unique_ptr<engine::StateMachineBehaviour>> busy) {
        Declare("Go", AnimatorParameterType::Trigger);
        Declare("Back", AnimatorParameterType::Trigger);
        controller_.states.push_back({"Rest", engine::Animator::StringToHash("Rest"), {}});
        controller_.states.push_back({"Busy", engine::Animator::StringToHash("Busy"), std::move(busy)});
        controller_.transitions.push_back({"Rest", "Busy", {{"Go", engine::AnimatorConditionMode::If}}});
        controller_.transitions.push_back({"Busy", "Rest", {{"Back", engine::AnimatorConditionMode::If}}});
        engine::GameObject& object = runtime_.CreateGameObject("Animated");
        engine::Animator& animator = object.AddComponent<engine::Animator>();
        animator.controller = engine::AssetRef<engine::AnimatorController>(&controller_);
        runtime_.Step(kFrame);
        return animator;
    }

    // A failed ASSERT returns from this helper but not from the test that called it, so the test
    // carries on with its own checks. The trigger needs the step after it before the state
    // changes.
    void Enter(engine::Animator& animator) {
        animator.SetTrigger("Go");
        runtime_.Step(kFrame);
        ASSERT_TRUE(animator.IsInState("Busy"));
    }
    void Leave(engine::Animator& animator) {
        animator.SetTrigger("Back");
        runtime_.Step(kFrame);
        ASSERT_TRUE(animator.IsInState("Rest"));
    }
    // Steps until the engine's game time reaches `seconds`.
    void RunUntil(double seconds) {
        // The small tolerance keeps a rounding error in the summed time from costing one extra
        // frame. If the time is already past the target, nothing is stepped.
        while (runtime_.time().time() + 1e-6 < seconds) {
            runtime_.Step(kFrame);
        }
    }

    // An eighth of a second is exact in binary, so eight frames add up to exactly one second
    // without drift.
    static constexpr float kFrame = 0.125f;

    engine::AnimatorController controller_;
    engine::Runtime runtime_; // goes first: its shutdown stops the animators that run the controller
};

template <typename T>
std::vector<std::unique_ptr<engine::StateMachineBehaviour>> One(T behaviour) {
    // The list is built by push_back because an initializer list would have to copy its elements,
    // and unique_ptr cannot be copied.
    std::vector<std::unique_ptr<engine::StateMachineBehaviour>> list;
    list.push_back(std::make_unique<T>(std::move(behaviour)));
    return list;
}

TEST_F(StateBehavioursTest, SetIntActsOnEnterOrOnExitAsItSays) {
    SetInt onExit;
    onExit.propertyName = "Count";
    onExit.value = 7;
    onExit.when = StateAction::Exit;
    Declare("Count", AnimatorParameterType::Int);
    engine::Animator& animator = Start(One(onExit));
    Enter(animator);
    EXPECT_EQ(animator.GetInteger("Count"), 0); // nothing on entering
    Leave(animator);
    EXPECT_EQ(animator.GetInteger("Count"), 7);
}

TEST_F(StateBehavioursTest, SetIntOnEnterAlsoActsWhenTheMachineIsEntered) {
    SetInt onEnter;
    onEnter.propertyName = "Count";
    onEnter.value = 3;
    Declare("Count", AnimatorParameterType::Int);
    // On the machine as well as on the state.
    controller_.machineBehaviours.push_back(std::make_unique<SetInt>(onEnter));
    // Busy is not entered in this test, since no Go trigger is set. The 3 must therefore come from
    // the machine's own behaviour, run during the step inside Start.
    engine::Animator& animator = Start(One(SetInt{}));
    EXPECT_EQ(animator.GetInteger("Count"), 3);
}

TEST_F(StateBehavioursTest, FireTriggerOnEnterSetsItsTrigger) {
    FireTriggerOnEnter fire;
    fire.triggerName = "Back";
    engine::Animator& animator = Start(One(fire));
    Enter(animator);
    runtime_.Step(kFrame); // the trigger it set takes the machine back
    EXPECT_TRUE(animator.IsInState("Rest"));
}

TEST_F(StateBehavioursTest, SetRandomIntWithoutRepeatsNeverDrawsTheSameValueTwiceInARow) {
    SetRandomInt random;
    random.propertyName = "Pick";
    random.min = 1;
    random.max = 3;
    random.dontRepeat = true;
    Declare("Pick", AnimatorParameterType::Int);
    engine::Animator& animator = Start(One(random));
    std::set<int> seen;
    // Zero lies outside the range 1 to 3, so the first draw cannot clash with it.
    int previous = 0;
    for (int i = 0; i < 200; ++i) {
        Enter(animator);
        const int value = animator.GetInteger("Pick");
        ASSERT_NE(value, previous) << "entry " << i;
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 3);
        seen.insert(value);
        previous = value;
        Leave(animator);
    }
    // All three values must turn up, which rules out a draw that merely alternates between two of
    // them.
    EXPECT_EQ(seen.size(), 3U);
}

TEST_F(StateBehavioursTest, SetRandomIntWithoutRepeatsOnOneValueSetsItAgain) {
    SetRandomInt random;
    random.propertyName = "Pick";
    random.min = 4;
    random.max = 4;
    random.dontRepeat = true;
    Declare("Pick", AnimatorParameterType::Int);
    engine::Animator& animator = Start(One(random));
    // With min equal to max there is no different value to move to, so the no-repeat rule has to
    // give way and yield 4 on each entry instead of failing or looping.
    for (int i = 0; i < 3; ++i) {
        Enter(animator);
        EXPECT_EQ(animator.GetInteger("Pick"), 4);
        Leave(animator);
    }
}

TEST_F(StateBehavioursTest, SetRandomFloatRoundsToWholeNumbersBetweenTheCutBounds) {
    SetRandomFloat random;
    random.propertyName = "Value";
    random.min = 0.9f;
    random.max = 2.7f;
    random.roundToInt = true;
    Declare("Value", AnimatorParameterType::Float);
    engine::Animator& animator = Start(One(random));
    std::set<float> seen;
    for (int i = 0; i < 100; ++i) {
        Enter(animator);
        seen.insert(animator.GetFloat("Value"));
        Leave(animator);
    }
    // Both bounds are cut to whole numbers first, 0.9 to 0 and 2.7 to 2, and both ends can be
    // drawn. Rounding to the nearest would have given 1 and 3 instead.
    EXPECT_EQ(seen, (std::set<float>{0.0f, 1.0f, 2.0f}));
}

TEST_F(StateBehavioursTest, SetRandomWeightedFloatPicksOnlyWeightedIndices) {
    WeightedRandomConfig weights;
    weights.weights = {{"never", 0}, {"often", 3}, {"seldom", 1}};
    SetRandomWeightedFloat random;
    random.propertyName = "Index";
    random.weights = engine::AssetRef<WeightedRandomConfig>(&weights);
    Declare("Index", AnimatorParameterType::Float);
    engine::Animator& animator = Start(One(random));
    std::set<float> seen;
    for (int i = 0; i < 100; ++i) {
        Enter(animator);
        seen.insert(animator.GetFloat("Index"));
        Leave(animator);
    }
    // Index 0 has weight 0 and must not be picked, while the lighter index 2 must still appear
    // among the 100 entries.
    EXPECT_EQ(seen, (std::set<float>{1.0f, 2.0f}));
}

TEST_F(StateBehavioursTest, TheCooldownSetsTheDefaultForAWhileAfterAPickOtherThanIt) {
    WeightedRandomConfig weights;
    weights.weights = {{"default", 0}, {"special", 1}}; // always picks 1
    SetRandomWeightedFloatWithCooldown random;
    random.propertyName = "Index";
    random.weights = engine::AssetRef<WeightedRandomConfig>(&weights);
    random.defaultValue = 0.0f;
    random.cooldown = 5.0f;
    Declare("Index", AnimatorParameterType::Float);
    engine::Animator& animator = Start(One(random));

    // The entries come just after 2, 10, 14.5 and 15.5 seconds. The first falls inside the opening
    // 5 seconds and gives the default. The pick near 10 starts a cooldown, so 4.5 seconds later
    // the default is set again, and 5.5 seconds later a pick is possible. That last result also
    // shows that setting the default does not restart the cooldown: had it done so at 14.5, the
    // entry one second later would still give 0.
    RunUntil(2.0);
    Enter(animator); // within the first 5 seconds of the game
    EXPECT_EQ(animator.GetFloat("Index"), 0.0f);
    Leave(animator);
    RunUntil(10.0);
    Enter(animator); // a pick: the cooldown starts now
    EXPECT_EQ(animator.GetFloat("Index"), 1.0f);
    Leave(animator);
    RunUntil(14.5);
    Enter(animator);
    EXPECT_EQ(animator.GetFloat("Index"), 0.0f);
    Leave(animator);
    RunUntil(15.5);
    Enter(animator);
    EXPECT_EQ(animator.GetFloat("Index"), 1.0f);
}

class Greeter final : public engine::Cloneable<Greeter, engine::Behaviour> {
public:
    int waves = 0;
    void Wave() { ++waves; }
};

TEST_F(StateBehavioursTest, BroadcastMessageOnEnterSendsItsMethodDownTheObject) {
    engine::ComponentRegistry components;
    components.Register<Greeter>("Greeter").Method("Wave", &Greeter::Wave);
    BroadcastMessageOnEnter broadcast;
    broadcast.methodName = "Wave";
    BroadcastMessageOnEnter silent;
    std::vector<std::unique_ptr<engine::StateMachineBehaviour>> busy = One(broadcast);
    // The second behaviour keeps its default method name and must add no call, as each count below
    // is exactly 1.
    busy.push_back(std::make_unique<BroadcastMessageOnEnter>(silent));
    engine::Animator& animator = Start(std::move(busy));
    // The registry maps the name Wave to the member function, so it has to be set before Enter,
    // when the broadcast goes out.
    animator.SetMessageRegistry(&components);
    Greeter& own = animator.gameObject().AddComponent<Greeter>();
    engine::GameObject& child = runtime_.CreateGameObject("Child");
    // The child is parented before Busy is entered, because the message travels down the hierarchy
    // as it stands at that moment.
    child.transform().SetParent(&animator.transform());
    Greeter& below = child.AddComponent<Greeter>();
    Enter(animator);
    EXPECT_EQ(own.waves, 1);
    EXPECT_EQ(below.waves, 1);
}

TEST(StateBehaviourRegistry, EveryBehaviourIsRegisteredByItsClassName) {
    engine::StateMachineBehaviourRegistry registry;
    RegisterStateBehaviours(registry);
    engine::ReadContext context("Controller.json");
    // An entry that gives only its type, with no fields, must still produce a behaviour.
    for (const char* name :
         {"FireTriggerOnEnter", "SetInt", "SetRandomFloat", "SetRandomInt", "SetRandomWeightedFloat",
          "SetRandomWeightedFloatWithCooldown", "BroadcastMessageOnEnter"}) {
        EXPECT_NE(registry.Read({{"type", name}}, context), nullptr) << name;
    }
    const auto setInt = registry.Read(
        nlohmann::json::parse(R"({"type":"SetInt","fields":{"propertyName":"A","value":2,"when":"Exit"}})"),
        context);
    // Read hands back the base type, so the cast both proves the concrete class and gives access
    // to its fields. The pointer stays valid while setInt owns the object.
    const auto* read = dynamic_cast<const SetInt*>(setInt.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->when, StateAction::Exit);
    EXPECT_EQ(read->value, 2);
}

} // namespace
} // namespace Ostrel::Common::StateBehaviours
