/*
 * Covers the item shop from the draw to the purchase, along with two systems that act on its
 * results: healing from a bought item and resetting free rerolls. Opening the shop copies the
 * offers, fills three buttons and stops time; buying, skipping or closing starts time again, while
 * a reroll keeps it stopped. Held items are entities with an active perk, and their number decides
 * an item's level, whether it is maxed and what it costs. The fixture starts in gameplay with a
 * captain at full health, so a test changes just what it needs.
 */
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/Shop/Services/ItemShop.h"
#include "Sources/Features/Shop/Systems/ShopSystems.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

class ItemShopTest : public ::testing::Test {
protected:
    ItemShopTest() {
        ResourcesInitSystem(contexts_).Initialize();
        timer_.Start();
        captainConfig_.rerollPrice = 10;
        captain_ = contexts_.game().CreateEntity();
        captain_->isCaptain(true);
        captain_->AddMaxHealth(200);
        captain_->AddHealth(200);
        contexts_.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
    }

    // An item is maxed once the number held reaches maxAmount, so a maximum of 0 counts as maxed
    // from the start. The price grows by pricePerTier with the copies held.
    std::shared_ptr<ItemConfig> Item(const char* name, int maxAmount = 3,
                                     PerkType type = PerkType::EnemyGoldBonus, float bonus = 1.0f) {
        auto perk = std::make_shared<PerkConfig>();
        perk->perkType = type;
        perk->bonus = bonus;
        auto item = std::make_shared<ItemConfig>();
        item->displayName = name;
        item->perkConfig = perk;
        item->maxAmount = maxAmount;
        item->basePrice = 20;
        item->pricePerTier = 5;
        return item;
    }
    // Adds one perk entity per copy, the same form in which the shop's purchases are counted.
    void Hold(const std::shared_ptr<ItemConfig>& item, int times = 1) {
        for (int i = 0; i < times; ++i)
            contexts_.game().CreateEntity()->AddActivePerk(item);
    }
    std::shared_ptr<ItemConfig> DrawOne(const ItemList& offers, const ItemList& drawn = {}) {
        return ItemShop::Draw(offers, drawn, perks_, captain_, random_);
    }
    // Empty buttons become "-". Being a set, it hides duplicates and order, so tests check the
    // number of buttons separately.
    static std::set<std::string> Names(const ItemList& items) {
        std::set<std::string> names;
        for (const auto& item : items)
            names.insert(item ? item->displayName : "-");
        return names;
    }
    int Soft() { return round_.GetAmount(ResourceType::SoftCurrency); }

    engine::Runtime runtime_;
    Contexts contexts_;
    FrameTimer timer_{runtime_.time()};
    GameStateService gameState_{contexts_, runtime_.time()};
    PerksService perks_{contexts_};
    RoundResourcesService round_{contexts_};
    CaptainConfig captainConfig_;
    // The fixed seed repeats the same draws on every run.
    engine::Random random_{11};
    // Takes references to members declared above it, which therefore have to be built first.
    ItemShop shop_{contexts_, gameState_, timer_, perks_, round_, captainConfig_, random_};
    GameEntity* captain_ = nullptr;
};

TEST_F(ItemShopTest, TheDrawSkipsMaxedDrawnAndUselessItems) {
    struct Case {
        const char* name;
        int held;
        int maxAmount;
        int basePrice;
        bool heal;
        int captainHealth;
        bool alreadyDrawn;
        bool offered;
    };
    // Maxed items are normally skipped, but a free one can still come back as a fallback: with 0
    // held, a maximum of 0 and a price of 0 it is offered, while the same item at 20 is not. Being
    // already drawn, or being a heal at full health, rules an item out even when it is free.
    const std::vector<Case> cases{
        {"below its maximum", 1, 2, 20, false, 200, false, true},
        {"at its maximum", 2, 2, 20, false, 200, false, false},
        {"already drawn", 0, 2, 20, false, 200, true, false},
        {"maximum 0 at a price", 0, 0, 20, false, 200, false, false},
        {"maximum 0 for free", 0, 0, 0, false, 200, false, true},
        {"maximum 0, free, drawn", 0, 0, 0, false, 200, true, false},
        {"a heal at full health", 0, 2, 20, true, 200, false, false},
        {"a free heal at full health", 0, 0, 0, true, 200, false, false},
        {"a heal when hurt", 0, 2, 20, true, 120, false, true},
    };
    for (const Case& c : cases) {
        contexts_.game().DestroyAllEntities();
        // The old captain went with the other entities, so captain_ must point at a new one before
        // the draw reads its health.
        captain_ = contexts_.game().CreateEntity();
        captain_->isCaptain(true);
        captain_->AddMaxHealth(200);
        captain_->AddHealth(c.captainHealth);
        auto item = Item(c.name, c.maxAmount, c.heal ? PerkType::Heal : PerkType::EnemyGoldBonus);
        item->basePrice = c.basePrice;
        item->pricePerTier = 0;
        Hold(item, c.held);
        const ItemList drawn = c.alreadyDrawn ? ItemList{item} : ItemList{};
        EXPECT_EQ(DrawOne({item}, drawn) == item, c.offered) << c.name;
    }
}

TEST_F(ItemShopTest, TheFallbackTakesOnlyAnItemWhosePriceIsNowZero) {
    auto maxed = Item("maxed", 1);
    maxed->basePrice = 0;
    maxed->pricePerTier = 0;
    auto tiered = Item("tiered", 1);
    tiered->basePrice = 0;
    tiered->pricePerTier = 5;
    Hold(maxed);
    Hold(tiered);
    // Both items are held once and so are maxed. The price of maxed stays at 0, while tiered now
    // costs 0 + 1 * 5 = 5 and is passed over despite being listed first.
    EXPECT_EQ(DrawOne({tiered, maxed}), maxed);
    EXPECT_EQ(DrawOne({tiered}), nullptr);
}

TEST_F(ItemShopTest, OpeningStopsTimeAndShowsTheThreeOffersInARandomOrder) {
    const ItemList offers{Item("a"), Item("b"), Item("c")};
    // Three items have six possible orders. A shop that showed them in a fixed order would leave a
    // single entry here after twenty openings.
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 20; ++i) {
        shop_.Open(&offers);
        ASSERT_EQ(shop_.Shown().size(), 3u);
        EXPECT_EQ(Names(shop_.Shown()), (std::set<std::string>{"a", "b", "c"}));
        std::vector<std::string> order;
        for (const auto& item : shop_.Shown())
            order.push_back(item->displayName);
        orders.insert(order);
        shop_.Close();
    }
    EXPECT_GT(orders.size(), 1u);
    // The loop ended with a closed shop, so it is opened again to look at the time scale and
    // sub-state.
    shop_.Open(&offers);
    EXPECT_EQ(timer_.TimeScale(), 0.0f);
    EXPECT_EQ(gameState_.CurrentSubState(), GameSubState::PerkPick);
    EXPECT_EQ(gameState_.CurrentState(), GameState::Gameplay);
}

TEST_F(ItemShopTest, FewerItemsThanButtonsLeaveTheRestEmpty) {
    struct Case {
        ItemList offers;
        std::size_t items;
    };
    // The maxed item has a maximum of 0 and a price of 20, so neither the normal draw nor the free
    // fallback takes it, and all three buttons stay empty.
    for (const Case& c : {Case{{Item("a"), Item("b")}, 2}, Case{{Item("maxed", 0)}, 0}, Case{{}, 0}}) {
        shop_.Open(&c.offers);
        ASSERT_EQ(shop_.Shown().size(), 3u);
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(shop_.Shown().begin(), shop_.Shown().end(),
                                                         [](const auto& item) { return item != nullptr; })),
                  c.items);
        // Nothing to buy behind an empty button; skip still closes.
        EXPECT_FALSE(shop_.Buy(shop_.Shown().back(), 0));
        EXPECT_TRUE(contexts_.game().GetGroup(GameMatcher::ActivePerk()).GetEntities().empty());
        shop_.Skip();
        EXPECT_EQ(timer_.TimeScale(), 1.0f);
    }
    // One skip was made in each of the three cases above.
    EXPECT_EQ(contexts_.game().itemSkipCount().value, 3);
    // A null list is accepted as no offers; the three empty buttons collapse into one "-" in the
    // set.
    shop_.Open(nullptr);
    EXPECT_EQ(Names(shop_.Shown()), (std::set<std::string>{"-"}));
}

TEST_F(ItemShopTest, TheShopDrawsFromItsOwnCopyOfTheOffers) {
    auto offers = std::make_unique<ItemList>(ItemList{Item("a"), Item("b"), Item("c")});
    shop_.Open(offers.get());
    offers.reset(); // the merchant's list goes with the level's reset
    EXPECT_FALSE(shop_.Reroll()) << "no money for it";
    round_.Add(ResourceType::SoftCurrency, 10);
    // Reroll and Redraw both draw after the caller's list has been freed, so a shop that had kept
    // the pointer would read dead memory here.
    ASSERT_TRUE(shop_.Reroll());
    shop_.Redraw();
    EXPECT_EQ(Names(shop_.Shown()), (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(ItemShopTest, BuyingChargesTheButtonsPriceAndClosesTheShop) {
    const ItemList offers{Item("a"), Item("b"), Item("c")};
    round_.Add(ResourceType::SoftCurrency, 59);
    shop_.Open(&offers);
    // Held by value because the shown list changes when the shop closes and opens again.
    const auto item = shop_.Shown().front();
    // The price charged is the one passed in, not the item's own 20: 59 - 30 leaves 29.
    ASSERT_TRUE(shop_.Buy(item, 30));
    EXPECT_EQ(Soft(), 29);
    EXPECT_EQ(timer_.TimeScale(), 1.0f);
    EXPECT_EQ(gameState_.CurrentSubState(), GameSubState::None);
    shop_.Open(&offers);
    EXPECT_FALSE(shop_.Buy(item, 30)) << "29 does not cover 30";
    EXPECT_EQ(Soft(), 29);
    EXPECT_EQ(timer_.TimeScale(), 0.0f) << "a refused buy leaves the shop open";
    ASSERT_TRUE(shop_.Buy(item, 29));
    EXPECT_EQ(Soft(), 0);
    // Two purchases went through, so the refused one added no level.
    EXPECT_EQ(perks_.GetItemLevel(item.get()), 2);
}

TEST_F(ItemShopTest, ARerollOfExactlyThePriceLeavesNothingAndCannotRepeat) {
    const ItemList offers{Item("a"), Item("b"), Item("c")};
    round_.Add(ResourceType::SoftCurrency, 10);
    shop_.Open(&offers);
    ASSERT_TRUE(shop_.CanReroll());
    ASSERT_TRUE(shop_.Reroll());
    EXPECT_EQ(Soft(), 0);
    EXPECT_EQ(contexts_.game().rerollCount().value, 1);
    EXPECT_FALSE(shop_.CanReroll());
    EXPECT_FALSE(shop_.Reroll());
    // A refused reroll must not be counted.
    EXPECT_EQ(contexts_.game().rerollCount().value, 1);
    EXPECT_EQ(timer_.TimeScale(), 0.0f) << "a reroll keeps the shop open";
}

TEST_F(ItemShopTest, AFreeRerollCostsNothing) {
    contexts_.game().ReplaceFreeRerollsRemaining(1);
    const ItemList offers{Item("a")};
    shop_.Open(&offers);
    ASSERT_TRUE(shop_.Reroll());
    EXPECT_EQ(contexts_.game().freeRerollsRemaining().value, 0);
    EXPECT_EQ(Soft(), 0);
    // With the free reroll used up and no money, the normal price of 10 cannot be met.
    EXPECT_FALSE(shop_.CanReroll());
}

TEST_F(ItemShopTest, ClosingTwiceLeavesTheTimeScaleAlone) {
    const ItemList offers{Item("a")};
    shop_.Open(&offers);
    shop_.Close();
    EXPECT_EQ(timer_.TimeScale(), 1.0f);
    // A value other than 1 is needed here, since a second Close that restored normal time would
    // otherwise go unnoticed.
    timer_.TimeScale(0.5f); // another owner of the scale
    shop_.Close();
    EXPECT_EQ(timer_.TimeScale(), 0.5f);
}

TEST_F(ItemShopTest, ABoughtHealRaisesTheCaptainByItsShareOfTheMaximum) {
    struct Case {
        int health;
        bool dead;
        int expected;
    };
    auto heal = std::make_unique<HealPlayerByItemSystem>(contexts_);
    heal->Build();
    // The share is 0.25 of 200, so 50: 120 rises to 170, 180 stops at the maximum of 200 instead
    // of 230, and a dead captain stays at 0.
    for (const Case& c : {Case{120, false, 170}, Case{180, false, 200}, Case{0, true, 0}}) {
        captain_->ReplaceHealth(c.health);
        captain_->isDead(c.dead);
        Hold(Item("heal", 3, PerkType::Heal, 0.25f));
        // Carries the same bonus as the heal, so a system that ignored the perk type would heal by
        // 100 and miss the expected 170.
        Hold(Item("gold", 3, PerkType::EnemyGoldBonus, 0.25f));
        heal->Run();
        EXPECT_EQ(captain_->health().value, c.expected) << c.health;
    }
}

TEST_F(ItemShopTest, EveryRunStartsWithoutFreeRerolls) {
    auto system = ecs::MakeReactiveSystem<SetFreeRerollsSystem>(contexts_);
    // The count must survive the move to PreGameplay and be cleared on entering Gameplay, so it
    // starts at a value that is not zero.
    contexts_.game().ReplaceFreeRerollsRemaining(4);
    contexts_.meta().ReplaceGameState(GameState::PreGameplay, GameState::Gameplay);
    system->Run();
    EXPECT_EQ(contexts_.game().freeRerollsRemaining().value, 4);
    contexts_.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
    system->Run();
    EXPECT_EQ(contexts_.game().freeRerollsRemaining().value, 0);
}

} // namespace
} // namespace Ostrel
