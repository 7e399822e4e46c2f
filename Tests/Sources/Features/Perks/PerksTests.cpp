/*
 * Checks how held perks turn into bonuses and item levels, and how sailing into a merchant line
 * asks for the shop. Perks are held as game entities that each carry an item, and the service
 * works its answers out from those entities. The shop test instead feeds trigger events to a
 * reactive system and counts the request entities it leaves behind.
 */
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Perks/Systems/OpenShopAtMerchantLineSystem.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

class PerksTest : public ::testing::Test {
protected:
    // Each call makes a separate item, even for equal perks, which matters because levels are
    // counted per item object.
    std::shared_ptr<ItemConfig> Item(std::shared_ptr<PerkConfig> perk) {
        auto item = std::make_shared<ItemConfig>();
        item->perkConfig = std::move(perk);
        return item;
    }
    static std::shared_ptr<PerkConfig> Perk(PerkType type, float bonus) {
        auto perk = std::make_shared<PerkConfig>();
        perk->perkType = type;
        perk->bonus = bonus;
        return perk;
    }
    static std::shared_ptr<UnitPerkConfig> SpeciesPerk(PerkType type, float bonus, SpeciesType species) {
        auto perk = std::make_shared<UnitPerkConfig>();
        perk->perkType = type;
        perk->bonus = bonus;
        perk->species = species;
        return perk;
    }
    // One entity stands for one purchase, so holding the same item again adds an entity and does
    // not replace the first.
    void Hold(const std::shared_ptr<ItemConfig>& item) {
        contexts_.game().CreateEntity()->AddActivePerk(item);
    }

    // Must stay declared before service_, which is constructed from it; members are built in
    // declaration order.
    Contexts contexts_;
    PerksService service_{contexts_};
};

// The plain bonus is a sum and is 0 when empty, while the species bonus falls back to 1.
TEST_F(PerksTest, WithoutPerksBonusesAreNeutral) {
    EXPECT_EQ(service_.GetPerkBonus(PerkType::PassiveGoldIncrease), 0.0f);
    EXPECT_EQ(service_.GetPerkBonusForSpeciesType(PerkType::UnitDamageBoost, SpeciesType::Frog), 1.0f);
}

TEST_F(PerksTest, SpeciesBonusesAddUpAndCountOnceTheyReachOne) {
    struct Case {
        std::vector<std::shared_ptr<PerkConfig>> held;
        float frogs;
        float any;
    };
    // Two frog perks of 1.2 give 2.4 on both counts. A lone 0.5 stays below one, so frogs get 1
    // while the plain sum still reports 0.5. A duck perk leaves frogs at 1 but enters the plain
    // sum.
    const std::vector<Case> cases{
        {{SpeciesPerk(PerkType::UnitDamageBoost, 1.2f, SpeciesType::Frog),
          SpeciesPerk(PerkType::UnitDamageBoost, 1.2f, SpeciesType::Frog)},
         2.4f,
         2.4f},
        {{SpeciesPerk(PerkType::UnitDamageBoost, 0.5f, SpeciesType::Frog)}, 1.0f, 0.5f},
        {{SpeciesPerk(PerkType::UnitDamageBoost, 2.0f, SpeciesType::Duck)}, 1.0f, 2.0f},
        // A plain perk of a species type counts for the sum, never for a species.
        {{Perk(PerkType::UnitDamageBoost, 3.0f)}, 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        // Perks held for the previous case would otherwise add to this one's sums.
        contexts_.game().DestroyAllEntities();
        for (const auto& perk : c.held)
            Hold(Item(perk));
        EXPECT_FLOAT_EQ(service_.GetPerkBonusForSpeciesType(PerkType::UnitDamageBoost, SpeciesType::Frog),
                        c.frogs);
        EXPECT_FLOAT_EQ(service_.GetPerkBonus(PerkType::UnitDamageBoost), c.any);
    }
}

TEST_F(PerksTest, BuyingAnItemThreeTimesGivesItLevelThree) {
    // The two items have equal contents but are different objects. Matching by perk type and bonus
    // would give level 4 for both instead of 3 and 1.
    auto item = Item(Perk(PerkType::Heal, 0.25f));
    auto other = Item(Perk(PerkType::Heal, 0.25f));
    for (int i = 0; i < 3; ++i)
        Hold(item);
    Hold(other);
    EXPECT_EQ(service_.GetItemLevel(item.get()), 3);
    EXPECT_EQ(service_.GetItemLevel(other.get()), 1);
}

TEST_F(PerksTest, EachMerchantLineEnteredInGameplayAsksForTheShopWithItsOffers) {
    auto open = ecs::MakeReactiveSystem<OpenShopAtMerchantLineSystem>(contexts_);
    GameEntity* ship = contexts_.game().CreateEntity();
    ship->isShip(true);
    auto offers = std::make_shared<std::vector<std::shared_ptr<ItemConfig>>>();
    offers->push_back(Item(Perk(PerkType::Heal, 0.25f)));
    // Makes the enter event by hand and runs the system at once, so each call can be judged by the
    // request count that follows it.
    auto enter = [&](GameEntity& line) {
        contexts_.input().CreateEntity()->AddTrigger(ship, &line, CollisionEventType::Enter,
                                                     ship->creationIndex(), line.creationIndex());
        open->Run();
    };
    auto requests = [&] { return contexts_.game().GetGroup(GameMatcher::OpenItemShopRequest()).count(); };
    GameEntity* first = contexts_.game().CreateEntity();
    first->isMerchant(true);
    first->AddShopOffers(offers);
    GameEntity* second = contexts_.game().CreateEntity();
    second->isMerchant(true);

    // Outside gameplay the enter asks for nothing, and it is not kept for later either: after the
    // switch to gameplay exactly two requests exist, one for each of the two new enters.
    contexts_.meta().ReplaceGameState(GameState::PreGameplay, GameState::None);
    enter(*first);
    EXPECT_EQ(requests(), 0u);

    contexts_.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
    enter(*first);
    enter(*second);
    ASSERT_EQ(requests(), 2u);
    // The second merchant has no offers, so one matching request is enough. The comparison is by
    // pointer: the request must share the merchant's list, not hold an equal copy.
    bool sameList = false;
    for (GameEntity* request : contexts_.game().GetGroup(GameMatcher::OpenItemShopRequest()))
        sameList |= request->openItemShopRequest().perks == offers;
    EXPECT_TRUE(sameList);
}

} // namespace
} // namespace Ostrel
