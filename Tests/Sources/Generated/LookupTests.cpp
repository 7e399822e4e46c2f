// The lookups against the fixed numbers of the component tables.
#include "Sources/Generated/Components/DestroyedComponent.h"
#include "Sources/Generated/Game/GameComponents.h"
#include "Sources/Generated/Game/GameComponentsLookup.h"
#include "Sources/Generated/Input/InputComponentsLookup.h"
#include "Sources/Generated/Meta/MetaComponents.h"
#include "Sources/Generated/Meta/MetaComponentsLookup.h"
#include "Sources/Generated/Ui/UiComponentsLookup.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace {

// Pins the numbering of the generated component tables to literal values, so that a shifted index
// shows up as a failed test. Each lookup gives named index constants, a total, and vectors of
// names and record types in which a component's constant is its position. The tests read the
// constants and the vectors separately and tie them together through shared numbers: Health is 67,
// and entry 67 holds its name and its type. The last test turns to the record classes themselves
// and checks the values they start with. No state is changed, so the tests can run in any order.
TEST(ComponentLookups, TotalsAndArraySizes) {
    EXPECT_EQ(GameComponentsLookup::TotalComponents, 119);
    EXPECT_EQ(InputComponentsLookup::TotalComponents, 56);
    EXPECT_EQ(MetaComponentsLookup::TotalComponents, 98);
    EXPECT_EQ(UiComponentsLookup::TotalComponents, 56);
    // The vectors are as long as the total, so an index from 0 to total minus one is a valid
    // subscript; for Game that is 0 to 118. The u suffix keeps the comparison with size() unsigned
    // on both sides.
    EXPECT_EQ(GameComponentsLookup::componentNames().size(), 119u);
    EXPECT_EQ(GameComponentsLookup::componentTypes().size(), 119u);
    EXPECT_EQ(InputComponentsLookup::componentTypes().size(), 56u);
    EXPECT_EQ(MetaComponentsLookup::componentNames().size(), 98u);
    EXPECT_EQ(UiComponentsLookup::componentTypes().size(), 56u);
}

// A shorter name does not come before a longer one that begins with it: CurrentTutorialAction is
// 52 and CurrentTutorial 53, ScoreChange is 98 and Score 99. A plain sort of the bare names would
// swap these pairs and move the constants.
TEST(ComponentLookups, FixedIndicesWhereNamesShareABeginning) {
    EXPECT_EQ(GameComponentsLookup::Health, 67);
    EXPECT_EQ(GameComponentsLookup::CurrentTutorialAction, 52);
    EXPECT_EQ(GameComponentsLookup::CurrentTutorial, 53);
    EXPECT_EQ(GameComponentsLookup::DOTAttack, 56);
    EXPECT_EQ(GameComponentsLookup::ScoreChange, 98);
    EXPECT_EQ(GameComponentsLookup::Score, 99);
    EXPECT_EQ(GameComponentsLookup::ShipSpeedModifier, 101);
    // The alphabet starts over inside the Game table: RangeListener at 36 is followed directly by
    // ActivePerk at 37.
    EXPECT_EQ(GameComponentsLookup::RangeListener, 36);
    EXPECT_EQ(GameComponentsLookup::ActivePerk, 37);
    EXPECT_EQ(InputComponentsLookup::Swipe, 48);
    EXPECT_EQ(InputComponentsLookup::Tap, 49);
    EXPECT_EQ(InputComponentsLookup::GameStateChangeRequest, 22);
    EXPECT_EQ(InputComponentsLookup::SagaMapLoadRequest, 43);
    EXPECT_EQ(MetaComponentsLookup::GameplayObjectPoolRoot, 56);
    EXPECT_EQ(MetaComponentsLookup::GameResult, 57);
    EXPECT_EQ(MetaComponentsLookup::GameStateActionQueues, 58);
    EXPECT_EQ(MetaComponentsLookup::GameState, 59);
    EXPECT_EQ(MetaComponentsLookup::RoundRerollExpenses, 84);
    EXPECT_EQ(MetaComponentsLookup::SaveRequest, 88);
    EXPECT_EQ(UiComponentsLookup::SelectedButtonListener, 10);
    EXPECT_EQ(UiComponentsLookup::AutoSubmit, 12);
    EXPECT_EQ(UiComponentsLookup::PanelActionQueues, 36);
    EXPECT_EQ(UiComponentsLookup::Panel, 38);
    EXPECT_EQ(UiComponentsLookup::WindowStack, 52);
    // In the Ui table these listeners come after WindowStack, and 55 is the last index because the
    // total is 56.
    EXPECT_EQ(UiComponentsLookup::UiAnyOpenedListener, 53);
    EXPECT_EQ(UiComponentsLookup::UiOpenedRemovedListener, 55);
}

TEST(ComponentLookups, NamesAndRecordTypes) {
    // The name is the bare component name, while the type at the same index is the record class
    // with its namespace and suffix.
    EXPECT_EQ(GameComponentsLookup::componentNames()[67], "Health");
    EXPECT_EQ(GameComponentsLookup::componentTypes()[67], std::type_index(typeid(Ostrel::HealthComponent)));
    // The first entry is checked too, and its record class lives outside the Ostrel namespace.
    EXPECT_EQ(GameComponentsLookup::componentTypes()[0],
              std::type_index(typeid(AnyActivePerkListenerComponent)));
    // This record class and the two below have no Component suffix, so the type cannot be derived
    // from the component name by a fixed rule.
    EXPECT_EQ(GameComponentsLookup::componentTypes()[72], std::type_index(typeid(Ostrel::ItemSkipCount)));
    EXPECT_EQ(MetaComponentsLookup::componentTypes()[63],
              std::type_index(typeid(Ostrel::HiddenObjectTutorialRequest)));
    EXPECT_EQ(MetaComponentsLookup::componentTypes()[84],
              std::type_index(typeid(Ostrel::RoundRerollExpenses)));
}

// A record class shared by several contexts is one type, at its own index in each.
TEST(ComponentLookups, SharedRecordClassIsOneTypeWithAnIndexPerContext) {
    // A type_index can be compared with ==, so this one value serves for the entries of all four
    // tables.
    const std::type_index destroyed(typeid(Ostrel::DestroyedComponent));
    EXPECT_EQ(GameComponentsLookup::Destroyed, 55);
    EXPECT_EQ(InputComponentsLookup::Destroyed, 18);
    EXPECT_EQ(MetaComponentsLookup::Destroyed, 51);
    EXPECT_EQ(UiComponentsLookup::Destroyed, 20);
    EXPECT_EQ(GameComponentsLookup::componentTypes()[55], destroyed);
    EXPECT_EQ(InputComponentsLookup::componentTypes()[18], destroyed);
    EXPECT_EQ(MetaComponentsLookup::componentTypes()[51], destroyed);
    EXPECT_EQ(UiComponentsLookup::componentTypes()[20], destroyed);
    // The same name has a different number in each context, here 70, 64 and 24, so a constant from
    // one lookup must not be used with the entities of another context.
    EXPECT_EQ(GameComponentsLookup::Index, 70);
    EXPECT_EQ(MetaComponentsLookup::Index, 64);
    EXPECT_EQ(UiComponentsLookup::Index, 24);
    EXPECT_EQ(UiComponentsLookup::SceneObject, 22);
    EXPECT_EQ(MetaComponentsLookup::Opened, 78);
    EXPECT_EQ(UiComponentsLookup::Opened, 35);
}

// The arrays are made once; every caller gets the very same vector.
TEST(ComponentLookups, ArraysAreTheLookupsOwn) {
    // The addresses are compared, not the contents. Named matchers hand out a pointer to this same
    // vector as their componentNames(), so its identity matters beyond the cost of a copy.
    EXPECT_EQ(&GameComponentsLookup::componentNames(), &GameComponentsLookup::componentNames());
    EXPECT_EQ(&UiComponentsLookup::componentTypes(), &UiComponentsLookup::componentTypes());
}

TEST(ComponentRecords, FieldsAreValueInitialisedAndNullIdIsMinusOne) {
    // A const object without an initialiser compiles only if its class provides for default
    // construction itself, through default member values or its own constructor. The declaration
    // is therefore part of the check.
    const Ostrel::StarsComponent stars;
    EXPECT_EQ(stars.current, 0);
    EXPECT_EQ(stars.best, 0);
    EXPECT_EQ(stars.max, 0);
    const Ostrel::ShopOffersComponent offers;
    EXPECT_EQ(offers.values, nullptr);
    const Ostrel::GameStateComponent state;
    EXPECT_EQ(state.current, Ostrel::GameState::None);
    EXPECT_EQ(Ostrel::EntityIdComponent::NullId, -1);
}

} // namespace
