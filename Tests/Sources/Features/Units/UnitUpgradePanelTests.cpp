/*
 * Drives the upgrade button of a unit, and the cover that hides or shows over it, through a small
 * UI world with real services. A test sets levels and coins, lets a frame pass so that listeners
 * and views catch up, and then reads labels, colours and button state or calls OnClick() itself.
 * Bought levels live in one shared map in the meta context, which the panels, the covers and the
 * system that sets up spawned units all depend on. The last tests cover wrong setup and the
 * removal of listeners.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/Systems/UnitsSystems.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradePanel.h"
#include "Sources/Features/Units/Views/ShowUnitUpgradeOnBasicThreshold.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ostrel {
namespace {

// The price label is expected in this colour when the coins suffice, and in the red below when
// they do not.
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

// A unit type with three upgrade levels priced 50, 100 and 200.
std::shared_ptr<UnitConfig> Unit(int id, int threshold = 0) {
    auto unit = std::make_shared<UnitConfig>();
    unit->ID = id;
    unit->attackPower = 5;
    unit->upgrades = std::make_shared<UnitUpgradesConfig>();
    // The power shown at level -1, before any purchase. From then on the bought level supplies it:
    // 12, 13 and 14.
    unit->upgrades->startingGeneralPower = 10;
    unit->upgrades->enableAfterBasicUpgradeTier = threshold;
    const int prices[] = {50, 100, 200};
    // Every level has its own price and powers, so a value read from a neighbouring level shows up
    // as a wrong number. Attack power runs 6, 7, 8 against the unit's own 5.
    for (int i = 0; i < 3; ++i) {
        UnitUpgradeLevel level;
        level.price = Resource(ResourceType::SoftCurrency, prices[i]);
        level.generalPower = 12 + i;
        level.attackPower = 6 + i;
        level.attackSpeed = 1.0f;
        unit->upgrades->levels.push_back(level);
    }
    return unit;
}

class UnitUpgradePanelTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    UnitUpgradePanelTest() {
        runtime.log().AddSink(logSink_);
        // Sets up the resources before any test adds or spends coins.
        ResourcesInitSystem(contexts).Initialize();
        config_.merging = {MergingList{{EvolutionLevel{{frog_}}, EvolutionLevel{{bard_}}}}};
        // Puts the level map in place before a panel is built, as Level() and the panels read it.
        SetLevels(-1, -1);
    }

    // Replaces the whole component with a new map, which is what notifies the listeners; a write
    // into the existing map would not. The frame afterwards gives the views time to follow.
    void SetLevels(int frog, int bard) {
        contexts.meta().ReplaceUnitsUpgradeLevels(std::make_shared<std::unordered_map<int, int>>(
            std::unordered_map<int, int>{{1, frog}, {2, bard}}));
        Frame();
    }
    int Level(int id) { return contexts.meta().unitsUpgradeLevels().value->at(id); }

    // Builds a complete panel under the given name. The button wrapper and all references have to
    // be in place before Init(), which is the point where the panel gets its contexts and
    // services. The name matters to the tests that look for it in the log.
    UnitUpgradePanel& Panel(const std::shared_ptr<UnitConfig>& unit,
                            const std::string& name = "FrogUpgrade") {
        engine::GameObject& object = AddElement(name);
        object.AddComponent<ButtonWrapper>();
        auto& panel = object.AddComponent<UnitUpgradePanel>();
        panel.unit = unit;
        panel.priceLabel =
            engine::Ref<engine::TextLabel>(AddElement("Price", &object).AddComponent<engine::TextLabel>());
        panel.priceIcon =
            engine::Ref<engine::Image>(AddElement("PriceIcon", &object).AddComponent<engine::Image>());
        panel.powerLabel =
            engine::Ref<engine::TextLabel>(AddElement("Power", &object).AddComponent<engine::TextLabel>());
        panel.maxLabel = engine::Ref<engine::GameObject>(AddElement("Max", &object));
        panel.Init(contexts, config_, units_, persistent_);
        Frame();
        return panel;
    }
    void Pay(int amount) {
        persistent_.Add(ResourceType::SoftCurrency, amount);
        Frame();
    }
    // Asks the wrapper on the panel's own object, so it reports what a player could press rather
    // than what the panel would accept.
    static bool Interactable(UnitUpgradePanel& panel) {
        return panel.gameObject().GetComponent<ButtonWrapper>()->Interactable();
    }

    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    std::shared_ptr<UnitConfig> frog_ = Unit(1);
    // The threshold of 2 belongs to bard_ and is what the cover tests wait for; frog_ has a
    // threshold of 0.
    std::shared_ptr<UnitConfig> bard_ = Unit(2, 2);
    UnitsConfig config_;
    // Members are initialised in the order of declaration, so the config, this service and the
    // random source must stay above units_, which is built from all three.
    PersistentResourcesService persistent_{contexts};
    engine::Random random_{1};
    UnitsService units_{contexts, config_, [](UnlockableFeatureType) { return true; }, persistent_, random_};
};

TEST_F(UnitUpgradePanelTest, ShowsPowerPriceAndMaxPerLevel) {
    struct Case {
        int level;
        std::string power;
        std::string price;
        bool maxed;
    };
    // Tier = level + 1: three levels are maxed at level 2; at level 1 the price is level 2's.
    for (const Case& c : {Case{-1, "10", "50", false}, Case{0, "12", "100", false},
                          Case{1, "13", "200", false}, Case{2, "14", "0", true}}) {
        // Set before the panel exists, so Init() has to pick up a level it received no event for.
        SetLevels(c.level, -1);
        UnitUpgradePanel& panel = Panel(frog_);
        // More than the highest price of 200, so the level alone decides whether the button can be
        // pressed.
        Pay(1000);
        EXPECT_EQ(panel.powerLabel.Get()->text(), c.power) << c.level;
        EXPECT_EQ(panel.priceLabel.Get()->text(), c.price) << c.level;
        EXPECT_EQ(panel.priceLabel.Get()->gameObject().activeSelf(), !c.maxed) << c.level;
        EXPECT_EQ(panel.priceIcon.Get()->gameObject().activeSelf(), !c.maxed) << c.level;
        EXPECT_EQ(panel.maxLabel.Get()->activeSelf(), c.maxed) << c.level;
        EXPECT_EQ(Interactable(panel), !c.maxed) << c.level;
        // Takes the coins back and then removes the panel, so that the next case starts with no
        // coins and no second panel listening.
        persistent_.Subtract(ResourceType::SoftCurrency, 1000);
        runtime.Destroy(panel.gameObject());
        Frame();
    }
}

TEST_F(UnitUpgradePanelTest, TooFewCoinsBuysNothingAndShowsThePriceRed) {
    UnitUpgradePanel& panel = Panel(frog_);
    // One coin below the first price of 50.
    Pay(49);
    EXPECT_EQ(panel.priceLabel.Get()->color, kRed);
    EXPECT_FALSE(Interactable(panel));
    // Calls the handler directly, past the disabled button, so the purchase itself has to refuse.
    // Level and coins must both stay as they were.
    panel.OnClick();
    EXPECT_EQ(Level(1), -1);
    EXPECT_EQ(persistent_.GetAmount(ResourceType::SoftCurrency), 49);
    Pay(1);
    EXPECT_EQ(panel.priceLabel.Get()->color, kWhite);
    // With exactly 50 coins the purchase goes through: the level moves from -1 to 0, the balance
    // drops to 0, and the label moves on to the next price of 100.
    panel.OnClick();
    EXPECT_EQ(Level(1), 0);
    EXPECT_EQ(persistent_.GetAmount(ResourceType::SoftCurrency), 0);
    EXPECT_EQ(panel.priceLabel.Get()->text(), "100");
}

TEST_F(UnitUpgradePanelTest, AStaleClickNeverBuysPastTheLastLevel) {
    SetLevels(1, -1);
    UnitUpgradePanel& panel = Panel(frog_);
    Pay(1000);
    // Another purchase reaches the top without this panel hearing of it.
    contexts.meta().unitsUpgradeLevels().value->at(1) = 2;
    // The panel last heard of level 1, where a further level was for sale at 200. The click has to
    // go by the current map instead: it takes no coins, leaves the level at 2 and brings the
    // display up to date.
    panel.OnClick();
    EXPECT_EQ(Level(1), 2);
    EXPECT_EQ(persistent_.GetAmount(ResourceType::SoftCurrency), 1000);
    EXPECT_TRUE(panel.maxLabel.Get()->activeSelf());
}

TEST_F(UnitUpgradePanelTest, TheNextSpawnedUnitUsesABoughtLevelAndEarlierOnesKeepTheirs) {
    // Created before the first spawn, so that it can observe each unit being added.
    auto upgrade = ecs::MakeReactiveSystem<UpgradeUnitSystem>(contexts);
    // Runs the system after every spawn. The second run therefore happens while the first unit
    // still exists, which is what shows that a unit already set up is left alone.
    auto spawn = [&] {
        GameEntity* unit = contexts.game().CreateEntity();
        unit->AddUnit(frog_);
        upgrade->Run();
        return unit;
    };
    GameEntity* before = spawn();
    UnitUpgradePanel& panel = Panel(frog_);
    Pay(50);
    panel.OnClick();
    // Spawned after level 0 was bought, so it takes attack power 6 from that level, while the
    // first unit keeps its own 5.
    GameEntity* after = spawn();
    EXPECT_EQ(before->upgradeLevel().value, -1);
    EXPECT_EQ(before->attackPower().value, 5);
    EXPECT_EQ(after->upgradeLevel().value, 0);
    EXPECT_EQ(after->attackPower().value, 6);
}

TEST_F(UnitUpgradePanelTest, APanelOutsideTheMergeFamiliesIsAnErrorNamingItAndStaysInert) {
    // Unit 9 is in no merging list of the config, so Init() has to reject it. The coins paid next
    // rule out that the later click fails for lack of money.
    UnitUpgradePanel& panel = Panel(Unit(9), "StrayUpgrade");
    Pay(1000);
    EXPECT_FALSE(panel.valid());
    EXPECT_TRUE(logSink_->Contains("'StrayUpgrade'", engine::LogLevel::Error));
    panel.OnClick();
    EXPECT_EQ(persistent_.GetAmount(ResourceType::SoftCurrency), 1000);
    EXPECT_FALSE(contexts.meta().unitsUpgradeLevels().value->contains(9));
}

TEST_F(UnitUpgradePanelTest, ADestroyedPanelAndCoverLeaveNoListenerBehind) {
    // Held by reference, so count() gives the current number at each of the three checks.
    auto& listeners = contexts.meta().GetGroup(MetaMatcher::AnyUnitsUpgradeLevelsListener());
    const std::size_t before = listeners.count();
    UnitUpgradePanel& panel = Panel(bard_, "BardUpgrade");
    // The cover hangs below the panel, so destroying the panel's object takes both listeners away.
    engine::GameObject& coverObject = AddElement("Cover", &panel.gameObject());
    coverObject.AddComponent<engine::CanvasGroup>();
    auto& cover = coverObject.AddComponent<ShowUnitUpgradeOnBasicThreshold>();
    cover.basicUnitConfig = frog_;
    cover.Init(contexts, config_);
    // One listener from the panel and one from the cover.
    EXPECT_EQ(listeners.count(), before + 2);
    runtime.Destroy(panel.gameObject());
    Frame();
    EXPECT_EQ(listeners.count(), before);
    Pay(100); // reaches no destroyed view
    // Announces a level change, which would reach any listener left behind.
    SetLevels(1, -1);
}

TEST_F(UnitUpgradePanelTest, ACoverStaysUpUntilTheBasicTypeReachesItsTier) {
    UnitUpgradePanel& panel = Panel(bard_, "BardUpgrade");
    engine::GameObject& coverObject = AddElement("Cover", &panel.gameObject());
    auto& group = coverObject.AddComponent<engine::CanvasGroup>();
    auto& cover = coverObject.AddComponent<ShowUnitUpgradeOnBasicThreshold>();
    cover.basicUnitConfig = frog_;
    cover.Init(contexts, config_);
    ASSERT_TRUE(cover.valid());
    // A tier is the level plus one, so frog_ at level 0 is tier 1 and still below 2, while level 1
    // is tier 2 and lifts the cover.
    for (const auto& [level, shown] : {std::pair{-1, true}, std::pair{0, true}, std::pair{1, false}}) {
        SetLevels(level, -1);
        EXPECT_EQ(group.alpha, shown ? 1.0f : 0.0f) << level;
        EXPECT_EQ(group.interactable, shown) << level;
        // A hidden cover must also stop catching clicks, or the button below it would look free
        // and not respond.
        EXPECT_EQ(group.blocksRaycasts, shown) << level;
    }
}

TEST_F(UnitUpgradePanelTest, ACoverNamingABasicTypeOutsideTheFamiliesIsAnError) {
    UnitUpgradePanel& panel = Panel(bard_, "BardUpgrade");
    engine::GameObject& coverObject = AddElement("StrayCover", &panel.gameObject());
    coverObject.AddComponent<engine::CanvasGroup>();
    auto& cover = coverObject.AddComponent<ShowUnitUpgradeOnBasicThreshold>();
    // The panel's own unit is valid here; the basic type alone is in no family.
    cover.basicUnitConfig = Unit(9);
    cover.Init(contexts, config_);
    EXPECT_FALSE(cover.valid());
    EXPECT_TRUE(logSink_->Contains("'StrayCover'", engine::LogLevel::Error));
}

} // namespace
} // namespace Ostrel
