// Unique components on their contexts.
#include "Engine/Ecs/Errors.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Ecs/UniqueComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Checks the context members for components that at most one entity in a context should carry. Set
// creates the holder and refuses a second one, Replace creates it or changes its value, Remove
// destroys it, and flags do the same through a bool. The holder is whichever entity carries the
// component, even if it was added directly on the entity, so two carriers make these members
// throw. Every test gets a fresh fixture with new contexts, which is why the entity counts start
// from zero.
class UniqueAccessorTest : public testing::Test {
protected:
    Contexts contexts_;
    // Members are initialised in order of declaration, so contexts_ has to stay above the
    // references taken from it.
    GameContext& game_ = contexts_.game();
    MetaContext& meta_ = contexts_.meta();
};

// The first Replace finds no holder and creates an entity; the second writes 7 into the same
// entity. The pointer stays valid and the count stays 1.
TEST_F(UniqueAccessorTest, ReplaceCreatesTheHolderOnceAndThenChangesIt) {
    game_.ReplaceScore(5.0f);
    GameEntity* holder = game_.scoreEntity();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponentIndices(), std::vector<int>{GameComponentsLookup::Score});
    EXPECT_EQ(game_.score().value, 5.0f);
    game_.ReplaceScore(7.0f);
    EXPECT_EQ(game_.scoreEntity(), holder);
    EXPECT_EQ(game_.score().value, 7.0f);
    EXPECT_EQ(game_.count(), 1u);
}

TEST_F(UniqueAccessorTest, SetReturnsTheNewHolderAndRefusesASecond) {
    GameEntity* holder = game_.SetScore(1.0f);
    EXPECT_EQ(holder, game_.scoreEntity());
    EXPECT_TRUE(game_.hasScore());
    // EXPECT_THROW checks only the type, so the exception is caught by hand to read its texts.
    // FAIL leaves the test at once if nothing is thrown.
    try {
        game_.SetScore(2.0f);
        FAIL() << "a second Set must throw";
    } catch (const ecs::EntityError& error) {
        EXPECT_EQ(error.message(),
                  "Could not set Score!\nGame already has an entity with Ostrel.ScoreComponent!");
        EXPECT_EQ(error.hint(),
                  "You should check if the context already has a scoreEntity before setting it or use "
                  "context.ReplaceScore().");
        // what() is the message and the hint joined by a line break.
        EXPECT_EQ(std::string(error.what()), error.message() + "\n" + error.hint());
    }
    // The refused Set leaves the first value in place and no stray entity behind.
    EXPECT_EQ(game_.score().value, 1.0f);
    EXPECT_EQ(game_.count(), 1u);
}

// The texts name the context, the full record class (bare for the two classes
// without the suffix) and the holder property, always with the article "a".
struct SetErrorCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the suite.
    const char* name;
    // Runs twice on the same contexts: once to create the holder and once to provoke the error.
    std::function<void(Contexts&)> set;
    std::string message;
    std::string hint;
};

class UniqueSetErrorTest : public testing::TestWithParam<SetErrorCase> {};

TEST_P(UniqueSetErrorTest, ExactTexts) {
    Contexts contexts;
    const SetErrorCase& c = GetParam();
    // The first call stands outside the try block, so an error thrown here fails the test instead
    // of passing for the expected one.
    c.set(contexts);
    try {
        c.set(contexts);
        FAIL() << "the second Set must throw";
    } catch (const ecs::EntityError& error) {
        EXPECT_EQ(error.message(), c.message);
        EXPECT_EQ(error.hint(), c.hint);
    }
}

// Builds the expected hint from the two parts that vary. "animatorEntity" and "Animator" give
// "already has a animatorEntity" and "context.ReplaceAnimator()", with the article unchanged
// before a vowel.
std::string Hint(const std::string& holder, const std::string& name) {
    return "You should check if the context already has a " + holder +
           " before setting it or use context.Replace" + name + "().";
}

// Covers all four contexts. Empty or null arguments are enough, because the texts depend on the
// component and not on its value. The function at the end supplies the names, as in
// Contexts/UniqueSetErrorTest.ExactTexts/Animator.
INSTANTIATE_TEST_SUITE_P(
    Contexts, UniqueSetErrorTest,
    testing::Values(
        SetErrorCase{"ItemSkipCount", [](Contexts& c) { c.game().SetItemSkipCount(1); },
                     "Could not set ItemSkipCount!\nGame already has an entity with Ostrel.ItemSkipCount!",
                     Hint("itemSkipCountEntity", "ItemSkipCount")},
        SetErrorCase{"Animator", [](Contexts& c) { c.game().SetAnimator(nullptr); },
                     "Could not set Animator!\nGame already has an entity with Ostrel.AnimatorComponent!",
                     Hint("animatorEntity", "Animator")},
        SetErrorCase{"Joystick", [](Contexts& c) { c.input().SetJoystick({}, nullptr); },
                     "Could not set Joystick!\nInput already has an entity with Ostrel.JoystickComponent!",
                     Hint("joystickEntity", "Joystick")},
        SetErrorCase{"InputInternalData", [](Contexts& c) { c.input().SetInputInternalData(nullptr); },
                     "Could not set InputInternalData!\nInput already has an entity with "
                     "Ostrel.InputInternalDataComponent!",
                     Hint("inputInternalDataEntity", "InputInternalData")},
        SetErrorCase{
            "EndLevelReward", [](Contexts& c) { c.meta().SetEndLevelReward({}); },
            "Could not set EndLevelReward!\nMeta already has an entity with Ostrel.EndLevelRewardComponent!",
            Hint("endLevelRewardEntity", "EndLevelReward")},
        SetErrorCase{"UnitsUpgradeLevels", [](Contexts& c) { c.meta().SetUnitsUpgradeLevels(nullptr); },
                     "Could not set UnitsUpgradeLevels!\nMeta already has an entity with "
                     "Ostrel.UnitsUpgradeLevelsComponent!",
                     Hint("unitsUpgradeLevelsEntity", "UnitsUpgradeLevels")},
        SetErrorCase{
            "RoundRerollExpenses", [](Contexts& c) { c.meta().SetRoundRerollExpenses(nullptr); },
            "Could not set RoundRerollExpenses!\nMeta already has an entity with Ostrel.RoundRerollExpenses!",
            Hint("roundRerollExpensesEntity", "RoundRerollExpenses")},
        SetErrorCase{
            "GameState",
            [](Contexts& c) { c.meta().SetGameState(Ostrel::GameState::None, Ostrel::GameState::None); },
            "Could not set GameState!\nMeta already has an entity with Ostrel.GameStateComponent!",
            Hint("gameStateEntity", "GameState")},
        SetErrorCase{"WindowStack", [](Contexts& c) { c.ui().SetWindowStack(nullptr); },
                     "Could not set WindowStack!\nUi already has an entity with Ostrel.WindowStackComponent!",
                     Hint("windowStackEntity", "WindowStack")}),
    [](const testing::TestParamInfo<SetErrorCase>& param) { return std::string(param.param.name); });

// Removing a unique component from the context is not the same as removing it from its entity: the
// entity itself goes, along with the health and the dead flag added to it. The old pointer is
// still read afterwards to see that it is disabled.
TEST_F(UniqueAccessorTest, RemoveDestroysTheHolderWithAllItsComponents) {
    GameEntity* holder = game_.SetScore(1.0f);
    holder->AddHealth(3);
    holder->isDead(true);
    game_.RemoveScore();
    EXPECT_FALSE(holder->isEnabled());
    EXPECT_FALSE(holder->hasHealth());
    EXPECT_FALSE(game_.hasScore());
    EXPECT_EQ(game_.count(), 0u);
}

// Reading a value needs a holder, and so does removing one. Neither call creates an entity on the
// way, as the final count shows.
TEST_F(UniqueAccessorTest, ReadOrRemoveWithoutAHolderFailsWithTheNullEntityError) {
    EXPECT_THROW(game_.score(), Ostrel::NullEntityError);
    EXPECT_THROW(game_.RemoveScore(), Ostrel::NullEntityError);
    // EXPECT_THROW also accepts classes derived from the one named, so this line asks for less
    // than the two above.
    EXPECT_THROW(contexts_.ui().windowStack(), ecs::EcsError);
    EXPECT_EQ(game_.count(), 0u);
}

// The same name reads without an argument and writes with one. Writing true creates a holder only
// if there is none, and writing false destroys it.
TEST_F(UniqueAccessorTest, UniqueFlagOnTheContext) {
    game_.isCaptain(false);
    EXPECT_EQ(game_.count(), 0u) << "false without a holder does nothing";
    game_.isCaptain(true);
    GameEntity* holder = game_.captainEntity();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponentIndices(), std::vector<int>{GameComponentsLookup::Captain});
    game_.isCaptain(true);
    EXPECT_EQ(game_.count(), 1u);
    game_.isCaptain(false);
    EXPECT_FALSE(holder->isEnabled());
    EXPECT_FALSE(game_.isCaptain());
}

// The flag is set on an entity that already has health, and the context takes that entity as the
// holder. Clearing the flag through the context then costs the whole ship, not just the flag.
TEST_F(UniqueAccessorTest, UniqueFlagSetThroughAnEntityThatCarriesMore) {
    GameEntity* ship = game_.CreateEntity();
    ship->AddHealth(10);
    ship->isCaptain(true);
    EXPECT_EQ(game_.captainEntity(), ship);
    game_.isCaptain(true);
    EXPECT_EQ(game_.count(), 1u) << "writing true with a holder changes nothing";
    EXPECT_TRUE(ship->hasHealth());
    game_.isCaptain(false);
    EXPECT_FALSE(ship->isEnabled()) << "writing false destroys the holder with all its components";
    EXPECT_FALSE(ship->hasHealth());
}

// This flag uses the prefix flag instead of is, but follows the same rules for creating and
// destroying its holder.
TEST_F(UniqueAccessorTest, FlagSaveRequestOnTheMetaContext) {
    meta_.flagSaveRequest(true);
    MetaEntity* holder = meta_.saveRequestEntity();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponentIndices(), std::vector<int>{MetaComponentsLookup::SaveRequest});
    meta_.flagSaveRequest(true);
    EXPECT_EQ(meta_.count(), 1u);
    EXPECT_TRUE(meta_.flagSaveRequest());
    meta_.flagSaveRequest(false);
    EXPECT_FALSE(holder->isEnabled());
    // Asking for the holder gives null when there is none, whereas reading a value such as score()
    // throws.
    EXPECT_EQ(meta_.saveRequestEntity(), nullptr);
}

// Nothing stops two entities from each adding the component directly; the conflict surfaces only
// when a context member looks for the single holder.
TEST_F(UniqueAccessorTest, TwoHoldersMakeEveryMemberRaiseTheGroupError) {
    GameEntity* a = game_.CreateEntity();
    GameEntity* b = game_.CreateEntity();
    a->AddScore(1.0f);
    b->AddScore(2.0f);
    EXPECT_THROW(game_.hasScore(), ecs::GroupError);
    EXPECT_THROW(game_.ReplaceScore(3.0f), ecs::GroupError);
    EXPECT_THROW(game_.SetScore(3.0f), ecs::GroupError);
    // Both values are unchanged, so the failed Replace and Set threw before writing anything.
    EXPECT_EQ(a->score().value, 1.0f);
    EXPECT_EQ(b->score().value, 2.0f);
    // Removing the component on the entity leaves one carrier, and the context members work again
    // without any reset.
    b->RemoveScore();
    EXPECT_EQ(game_.scoreEntity(), a);
}

// Neighbouring arguments of the same type could be swapped and still compile, so each pair gets
// different values: Gameplay and PreGameplay here, 2 and 5 for the saga map target.
TEST_F(UniqueAccessorTest, ArgumentsInDeclarationOrder) {
    meta_.SetGameState(Ostrel::GameState::Gameplay, Ostrel::GameState::PreGameplay);
    EXPECT_EQ(meta_.gameState().current, Ostrel::GameState::Gameplay);
    EXPECT_EQ(meta_.gameState().previous, Ostrel::GameState::PreGameplay);
    auto zone = std::make_shared<Ostrel::ZoneConfig>();
    auto list = std::make_shared<Ostrel::ZoneList>();
    meta_.ReplaceLoadedZone(zone, 2, list);
    // Shared pointers compare by address, so this checks that the very same object was stored.
    EXPECT_EQ(meta_.loadedZone().value, zone);
    EXPECT_EQ(meta_.loadedZone().index, 2);
    EXPECT_EQ(meta_.loadedZone().zoneList, list);
    contexts_.ui().SetSagaMapLevelTarget(nullptr, 2, 5);
    EXPECT_EQ(contexts_.ui().sagaMapLevelTarget().zoneIndex, 2);
    EXPECT_EQ(contexts_.ui().sagaMapLevelTarget().levelIndex, 5);
}

} // namespace
