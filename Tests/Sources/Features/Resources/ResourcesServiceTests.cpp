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
        ResourcesInitSystem(contexts).Initialize();
        contexts.meta().GetGroup(MetaMatcher::PersistentResources()).AddObserver(observer);
    }
    ~StoreTest() override {
        contexts.meta().GetGroup(MetaMatcher::PersistentResources()).RemoveObserver(observer);
    }

    struct ReplaceCounter final : ecs::IGroupObserver {
        int replaced = 0;
        void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override { ++replaced; }
        void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
        void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*,
                             ecs::IComponent*) override {}
        void OnGroupDestroyed(ecs::GroupBase&) override {}
    };

    Contexts contexts;
    PersistentResourcesService persistent{contexts};
    RoundResourcesService round{contexts};
    ReplaceCounter observer;
};

TEST(ResourcesStoreWithoutComponents, ReadsZeroAndWritesNothing) {
    Contexts contexts;
    PersistentResourcesService service(contexts);
    service.Add(kSoft, 5);
    service.Set(kSoft, 5);
    EXPECT_EQ(service.GetAmount(kSoft), 0);
    EXPECT_FALSE(service.TryPurchase(kSoft, 1));
    EXPECT_FALSE(contexts.meta().hasPersistentResources());
}

TEST_F(StoreTest, GetAmountInsertsZeroWithoutAnEvent) {
    EXPECT_EQ(persistent.GetAmount(kHard), 0);
    EXPECT_EQ(observer.replaced, 0);
    EXPECT_TRUE(contexts.meta().persistentResources().value->contains(kHard));
}

TEST_F(StoreTest, TryPurchaseSucceedsOnlyWithEnough) {
    struct Case {
        int stored;
        int price;
        bool bought;
        int left;
    };
    for (const Case& c :
         {Case{10, 10, true, 0}, Case{9, 10, false, 9}, Case{25, 10, true, 15}, Case{0, 0, true, 0}}) {
        round.Set(kSoft, c.stored);
        EXPECT_EQ(round.TryPurchase(kSoft, c.price), c.bought) << c.stored << " for " << c.price;
        EXPECT_EQ(round.GetAmount(kSoft), c.left) << c.stored << " for " << c.price;
    }
}

TEST_F(StoreTest, AmountsSaturateAtTheIntLimitsAndMayGoNegative) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    persistent.Set(kSoft, kMax - 1);
    persistent.Add(kSoft, 10);
    EXPECT_EQ(persistent.GetAmount(kSoft), kMax);
    persistent.Set(kSoft, 3);
    persistent.Subtract(kSoft, 5);
    EXPECT_EQ(persistent.GetAmount(kSoft), -2);
    persistent.Set(kSoft, 3);
    persistent.Subtract(kSoft, kMin);
    EXPECT_EQ(persistent.GetAmount(kSoft), kMax);
    persistent.Set(kSoft, kMin + 1);
    persistent.Add(kSoft, -10);
    EXPECT_EQ(persistent.GetAmount(kSoft), kMin);
}

TEST_F(StoreTest, EveryChangeReplacesTheComponentWithTheSameMap) {
    const auto* before = contexts.meta().persistentResources().value.get();
    persistent.Add(kSoft, 3);
    persistent.Set(kHard, 2);
    EXPECT_EQ(observer.replaced, 2);
    EXPECT_EQ(contexts.meta().persistentResources().value.get(), before);
    EXPECT_EQ(persistent.GetAmount(kSoft), 3);
}

TEST_F(StoreTest, ClearZeroesEveryEntryButKeepsThem) {
    round.Set(kSoft, 7);
    round.Set(kHard, 2);
    round.Clear();
    const auto& map = *contexts.meta().roundResources().value;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(kSoft), 0);
    EXPECT_EQ(map.at(kHard), 0);
}

TEST_F(StoreTest, ArraysCheckEachEntryAndBuyAllOrNothing) {
    persistent.Set(kSoft, 10);
    persistent.Set(kHard, 1);
    const std::vector<Resource> none;
    const std::vector<Resource> affordable{{kSoft, 4}, {kHard, 1}};
    const std::vector<Resource> tooDear{{kSoft, 4}, {kHard, 2}};
    EXPECT_TRUE(persistent.HasAmount(&none));
    EXPECT_TRUE(persistent.HasAmount(nullptr));
    EXPECT_TRUE(persistent.TryPurchase(nullptr));
    EXPECT_FALSE(persistent.TryPurchase(&tooDear));
    EXPECT_EQ(persistent.GetAmount(kSoft), 10);
    const int replacedBefore = observer.replaced;
    EXPECT_TRUE(persistent.TryPurchase(&affordable));
    EXPECT_EQ(observer.replaced - replacedBefore, 2);
    EXPECT_EQ(persistent.GetAmount(kSoft), 6);
    EXPECT_EQ(persistent.GetAmount(kHard), 0);
}

} // namespace
} // namespace Ostrel
