/*
 * Checks the two currency stores, the persistent one and the round one, through the calls they
 * share for reading, setting, adding, buying and clearing. The fixture runs the init system first,
 * so that both stores have their map in the meta context, and then hangs an observer on the
 * persistent group. A test can therefore tell a write that reaches listeners from a change made
 * silently inside the map. One test works without the fixture, to cover a context that has no such
 * map.
 */
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Ostrel {
namespace {

constexpr ResourceType kSoft = ResourceType::SoftCurrency;
constexpr ResourceType kHard = ResourceType::HardCurrency;

// Counts the replaces of the account's map, which is what reaches the views.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        // The init comes before the observer is added, so the first appearance of the component is
        // not counted and replaced starts at 0.
        ResourcesInitSystem(contexts_).Initialize();
        contexts_.meta().GetGroup(MetaMatcher::PersistentResources()).AddObserver(observer_);
    }
    // observer_ is declared after contexts_ and so dies first; unless it is removed here, the
    // group would keep a dangling observer while contexts_ is torn down.
    ~StoreTest() override {
        contexts_.meta().GetGroup(MetaMatcher::PersistentResources()).RemoveObserver(observer_);
    }

    struct ReplaceCounter final : ecs::IGroupObserver {
        int replaced = 0;
        void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override { ++replaced; }
        void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
        void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*,
                             ecs::IComponent*) override {}
        void OnGroupDestroyed(ecs::GroupBase&) override {}
    };

    Contexts contexts_;
    PersistentResourcesService persistent_{contexts_};
    RoundResourcesService round_{contexts_};
    ReplaceCounter observer_;
};

TEST(ResourcesStoreWithoutComponents, ReadsZeroAndWritesNothing) {
    Contexts contexts;
    PersistentResourcesService service(contexts);
    // With no map in the context both writes are dropped instead of creating one, so the purchase
    // below finds 0 and not the 5 written here.
    service.Add(kSoft, 5);
    service.Set(kSoft, 5);
    EXPECT_EQ(service.GetAmount(kSoft), 0);
    EXPECT_FALSE(service.TryPurchase(kSoft, 1));
    EXPECT_FALSE(contexts.meta().hasPersistentResources());
}

TEST_F(StoreTest, GetAmountInsertsZeroWithoutAnEvent) {
    EXPECT_EQ(persistent_.GetAmount(kHard), 0);
    EXPECT_EQ(observer_.replaced, 0);
    // kHard was never set, so the read itself put this entry into the map.
    EXPECT_TRUE(contexts_.meta().persistentResources().value->contains(kHard));
}

TEST_F(StoreTest, TryPurchaseSucceedsOnlyWithEnough) {
    struct Case {
        int stored;
        int price;
        bool bought;
        int left;
    };
    // The stored amount may equal the price: 10 for 10 buys and leaves 0, and a price of 0 is met
    // by 0. One short, 9 for 10, buys nothing and leaves the 9 untouched.
    for (const Case& c :
         {Case{10, 10, true, 0}, Case{9, 10, false, 9}, Case{25, 10, true, 15}, Case{0, 0, true, 0}}) {
        round_.Set(kSoft, c.stored);
        EXPECT_EQ(round_.TryPurchase(kSoft, c.price), c.bought) << c.stored << " for " << c.price;
        EXPECT_EQ(round_.GetAmount(kSoft), c.left) << c.stored << " for " << c.price;
    }
}

TEST_F(StoreTest, AmountsSaturateAtTheIntLimitsAndMayGoNegative) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The plain sum of kMax - 1 and 10 does not fit in an int, so the store has to clamp it to
    // kMax instead of adding directly.
    persistent_.Set(kSoft, kMax - 1);
    persistent_.Add(kSoft, 10);
    EXPECT_EQ(persistent_.GetAmount(kSoft), kMax);
    persistent_.Set(kSoft, 3);
    persistent_.Subtract(kSoft, 5);
    EXPECT_EQ(persistent_.GetAmount(kSoft), -2);
    persistent_.Set(kSoft, 3);
    // Negating kMin overflows, so Subtract cannot simply add the negated value. The true result, 3
    // minus kMin, lies above kMax and is clamped to it.
    persistent_.Subtract(kSoft, kMin);
    EXPECT_EQ(persistent_.GetAmount(kSoft), kMax);
    persistent_.Set(kSoft, kMin + 1);
    persistent_.Add(kSoft, -10);
    EXPECT_EQ(persistent_.GetAmount(kSoft), kMin);
}

TEST_F(StoreTest, EveryChangeReplacesTheComponentWithTheSameMap) {
    // The address identifies the map: two writes give two replaces, yet the map stays the same
    // object.
    const auto* before = contexts_.meta().persistentResources().value.get();
    persistent_.Add(kSoft, 3);
    persistent_.Set(kHard, 2);
    EXPECT_EQ(observer_.replaced, 2);
    EXPECT_EQ(contexts_.meta().persistentResources().value.get(), before);
    EXPECT_EQ(persistent_.GetAmount(kSoft), 3);
}

TEST_F(StoreTest, ClearZeroesEveryEntryButKeepsThem) {
    round_.Set(kSoft, 7);
    round_.Set(kHard, 2);
    round_.Clear();
    const auto& map = *contexts_.meta().roundResources().value;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(kSoft), 0);
    EXPECT_EQ(map.at(kHard), 0);
}

TEST_F(StoreTest, ArraysCheckEachEntryAndBuyAllOrNothing) {
    persistent_.Set(kSoft, 10);
    persistent_.Set(kHard, 1);
    const std::vector<Resource> none;
    const std::vector<Resource> affordable{{kSoft, 4}, {kHard, 1}};
    const std::vector<Resource> tooDear{{kSoft, 4}, {kHard, 2}};
    EXPECT_TRUE(persistent_.HasAmount(&none));
    EXPECT_TRUE(persistent_.HasAmount(nullptr));
    EXPECT_TRUE(persistent_.TryPurchase(nullptr));
    EXPECT_FALSE(persistent_.TryPurchase(&tooDear));
    // The soft part, 4 of 10, was affordable, but 2 hard of 1 was not, so nothing at all was
    // taken.
    EXPECT_EQ(persistent_.GetAmount(kSoft), 10);
    const int replacedBefore = observer_.replaced;
    EXPECT_TRUE(persistent_.TryPurchase(&affordable));
    // A purchase replaces the component once for each entry: 10 - 4 leaves 6 soft and 1 - 1 leaves
    // 0 hard.
    EXPECT_EQ(observer_.replaced - replacedBefore, 2);
    EXPECT_EQ(persistent_.GetAmount(kSoft), 6);
    EXPECT_EQ(persistent_.GetAmount(kHard), 0);
}

} // namespace
} // namespace Ostrel
