// Cached matchers and the combinators of the matcher classes.
#include "Engine/Ecs/Errors.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Sources/Generated/Ui/UiMatcher.h"

#include <gtest/gtest.h>

namespace {

// Checks how matchers are made, compared and used to find groups. A named accessor such as
// Health() returns one cached object that belongs to no context, while AllOf and AnyOf build new
// matchers from indices or from other matchers, and NoneOf narrows the result. Equality goes by
// content, and GetGroup relies on it, so equal matchers lead to the same group. Tests that need
// entities or groups create their own Contexts.
TEST(Matchers, CachedMatcherIsOneObjectNamedByTheLookup) {
    const ecs::MatcherBase& health = GameMatcher::Health();
    EXPECT_EQ(&health, &GameMatcher::Health());
    EXPECT_EQ(health.allOfIndices(), std::vector<int>{67});
    EXPECT_EQ(health.componentNames(), &GameComponentsLookup::componentNames());
    EXPECT_NE(GameMatcher::SceneObject().ToString().find("SceneObject"), std::string::npos);
    EXPECT_EQ(GameMatcher::SceneObject().allOfIndices(), std::vector<int>{65});
}

// The Destroyed record class is shared, yet each matcher holds the index of its own context: 55 in
// Game but 18 in Input.
TEST(Matchers, SharedComponentsHaveOneMatcherPerContext) {
    EXPECT_EQ(GameMatcher::Destroyed().allOfIndices(), std::vector<int>{55});
    EXPECT_EQ(InputMatcher::Destroyed().allOfIndices(), std::vector<int>{18});
    EXPECT_EQ(MetaMatcher::Destroyed().allOfIndices(), std::vector<int>{51});
    EXPECT_EQ(UiMatcher::Destroyed().allOfIndices(), std::vector<int>{20});
    EXPECT_EQ(MetaMatcher::SaveRequest().allOfIndices(), std::vector<int>{88});
    EXPECT_EQ(UiMatcher::Panel().allOfIndices(), std::vector<int>{38});
}

// Index 0 would go wrong if it were taken for "no component". One entity with the listener and one
// without catch both a matcher that accepts everything and one that accepts nothing.
TEST(Matchers, IndexZeroMatchesLikeAnyOther) {
    Contexts contexts;
    GameEntity* with = contexts.game().CreateEntity();
    GameEntity* without = contexts.game().CreateEntity();
    with->AddAnyActivePerkListener(std::make_shared<ecs::ListenerList<IAnyActivePerkListener>>());
    EXPECT_TRUE(GameMatcher::AnyActivePerkListener().Matches(*with));
    EXPECT_FALSE(GameMatcher::AnyActivePerkListener().Matches(*without));
}

TEST(Matchers, AllOfOverIndicesEqualsTheCachedMatcherAndSharesItsGroup) {
    Contexts contexts;
    const auto byIndex = GameMatcher::AllOf({67});
    EXPECT_TRUE(byIndex == GameMatcher::Health());
    // Two separate matcher objects give the same group, so groups are found by equality and not by
    // address.
    EXPECT_EQ(&contexts.game().GetGroup(byIndex), &contexts.game().GetGroup(GameMatcher::Health()));
    // A matcher built from bare numbers has no name table, so its text shows 67 instead of Health.
    // It still equals the cached matcher, which means names play no part in equality.
    EXPECT_EQ(byIndex.componentNames(), nullptr);
    EXPECT_NE(byIndex.ToString().find("67"), std::string::npos);
    EXPECT_EQ(byIndex.ToString().find("Health"), std::string::npos);
}

TEST(Matchers, CombinationsAreSortedWithoutRepeatsAndNamed) {
    Contexts contexts;
    // The repeated index is folded: 67 and 67 become a single 67.
    EXPECT_EQ(GameMatcher::AllOf({GameMatcher::Health(), GameMatcher::Health()}).allOfIndices(),
              std::vector<int>{67});
    const auto a = GameMatcher::AllOf({GameMatcher::Unit(), GameMatcher::Health()});
    const auto b = GameMatcher::AllOf({GameMatcher::Health(), GameMatcher::Unit()});
    EXPECT_TRUE(a == b);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(&contexts.game().GetGroup(a), &contexts.game().GetGroup(b));
    EXPECT_EQ(a.componentNames(), &GameComponentsLookup::componentNames());
    const auto any = InputMatcher::AnyOf({InputMatcher::Trigger(), InputMatcher::Collision()});
    // Trigger was passed first, but the indices are held in ascending order. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(any.anyOfIndices(), (std::vector<int>{17, 53}));
}

TEST(Matchers, NarrowingANewMatcherLeavesTheCachedOneAlone) {
    Contexts contexts;
    GameEntity* enemy = contexts.game().CreateEntity();
    enemy->AddEnemy(nullptr);
    // AllOf around the cached matcher makes a new one, and NoneOf then narrows that copy.
    auto& alive =
        contexts.game().GetGroup(GameMatcher::AllOf({GameMatcher::Enemy()}).NoneOf({GameMatcher::Dead()}));
    EXPECT_TRUE(alive.ContainsEntity(*enemy));
    enemy->isDead(true);
    // The group follows the change at once; it is not fetched again after the flag is set.
    EXPECT_FALSE(alive.ContainsEntity(*enemy));
    EXPECT_FALSE(GameMatcher::Enemy().hasNoneOf());
    EXPECT_TRUE(contexts.game().GetGroup(GameMatcher::Enemy()).ContainsEntity(*enemy));
}

TEST(Matchers, CombiningAMatcherOfTwoComponentsFails) {
    const auto two = GameMatcher::AllOf({GameMatcher::Unit(), GameMatcher::Health()});
    // Matchers passed for combining must hold exactly one index, and this one holds two.
    EXPECT_THROW(GameMatcher::AllOf({two}), ecs::MatcherError);
}

TEST(Matchers, SurviveAContextReset) {
    Contexts contexts;
    const ecs::MatcherBase* before = &UiMatcher::Window();
    // The pointer taken before the reset must stay valid, because code may hold on to matcher
    // references for longer than a context's contents.
    contexts.ui().Reset();
    EXPECT_EQ(&UiMatcher::Window(), before);
}

} // namespace
