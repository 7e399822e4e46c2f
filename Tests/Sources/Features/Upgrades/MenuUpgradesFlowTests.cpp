/*
 * Boots the game's real content to the main menu and checks the upgrade screens against it, then
 * carries purchases into a run. Purchases go through the same button requests a player triggers,
 * change the stored levels, and show up later as stats on the captain and on spawned units. The
 * second test depends on that order: coins first, then purchases, then the level load, and only
 * then the captain and the units are inspected.
 */
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradePanel.h"
#include "Sources/Features/Units/Views/ShowUnitUpgradeOnBasicThreshold.h"
#include "Sources/Features/Upgrades/Views/SimpleUpgradeButtons.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Levels/LevelFlowWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace Ostrel {
namespace {

// The real content booted into its main menu, where the tests buy and then play.
class MenuUpgradesFlowTest : public Testing::LevelFlowTest {
protected:
    void SetUp() override {
        Boot();
        States().SetState(GameState::MainMenu);
        Frames(2);
    }

    // The lookup result is dereferenced at once, so the Core scene has to be up, which SetUp sees
    // to through Boot.
    engine::DiContainer& Core() { return *host_->scenes().ContainerOf("Core"); }
    // A click as the player makes it: through the button's submit request.
    void Click(engine::Behaviour& view) {
        view.gameObject().GetComponent<ButtonWrapper>()->ForceSubmit();
        Frames(2);
    }
};

TEST_F(MenuUpgradesFlowTest, EveryFamilyUnitHasAValidPanelAndTheSecondEvolutionsAreCovered) {
    const UnitsConfig& units = Core().Resolve<UnitsConfig>();
    // Sets, so a unit that appears in several alternatives counts once. Comparing them whole
    // catches both a unit without a panel and a panel for a unit outside the families.
    std::set<int> familyIds;
    for (const MergingList& family : units.merging)
        for (const EvolutionLevel& level : family.evolutionTree)
            for (const auto& unit : level.evolutionAlternatives)
                familyIds.insert(unit->ID);
    std::set<int> panelIds;
    for (UnitUpgradePanel* panel : runtime_.FindObjectsOfType<UnitUpgradePanel>(true)) {
        EXPECT_TRUE(panel->valid()) << panel->gameObject().name();
        panelIds.insert(panel->unit->ID);
    }
    EXPECT_EQ(panelIds, familyIds);
    const auto covers = runtime_.FindObjectsOfType<ShowUnitUpgradeOnBasicThreshold>(true);
    EXPECT_EQ(covers.size(), 3u); // the second evolutions: two of the first family, one of the second
    for (ShowUnitUpgradeOnBasicThreshold* cover : covers) {
        EXPECT_TRUE(cover->valid()) << cover->gameObject().name();
        EXPECT_EQ(cover->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 1.0f)
            << "the frog is at tier 0";
    }
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
}

TEST_F(MenuUpgradesFlowTest, TheNextRunsCaptainAndUnitsCarryWhatTheMenuBought) {
    Core().Resolve<PersistentResourcesService>().Add(ResourceType::SoftCurrency, 1000);
    Frames(1);
    const UnitsConfig& units = Core().Resolve<UnitsConfig>();
    std::set<int> bought;
    // Buys only for units that the random draw can produce, since only those can appear in the run
    // below. A unit listed twice among the templates would be clicked twice and end above level 0,
    // which the final checks do not expect.
    for (UnitUpgradePanel* panel : runtime_.FindObjectsOfType<UnitUpgradePanel>(true))
        for (const RandomUnit& drawable : units.randomUnitTemplates)
            if (drawable.unit == panel->unit) {
                Click(*panel);
                bought.insert(panel->unit->ID);
            }
    // With nothing bought, the later checks on the spawned units would have no purchase to find.
    ASSERT_FALSE(bought.empty());
    Click(*runtime_.FindObjectOfType<SimpleUpgradeHealthButton>(true));
    // Levels count from -1 for nothing bought, so 0 is the first purchase.
    EXPECT_EQ(contexts_.meta().simpleUpgradeMaxHealth().level, 0);

    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 0));
    // Stepped until the state arrives, with a limit of 10 seconds, because loading a level takes a
    // varying number of frames.
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 10.0f));
    GameEntity* captain = contexts_.game().captainEntity();
    ASSERT_NE(captain, nullptr);
    const int expected = Core().Resolve<CaptainConfig>().captainHealth + 10; // the health track's first bonus
    EXPECT_EQ(captain->maxHealth().value, expected);
    EXPECT_EQ(captain->health().value, expected);

    // Which units come out is up to the draw, so the loop below accepts any bought unit and
    // compares it with its own config.
    for (int i = 0; i < 3; ++i)
        contexts_.game().CreateEntity()->isSpawnUnitRequest(true);
    Frames(1);
    auto& spawned = contexts_.game().GetGroup(GameMatcher::Unit());
    ASSERT_EQ(spawned.count(), 3u);
    for (GameEntity* unit : spawned) {
        const UnitConfig& config = *unit->unit().config;
        ASSERT_TRUE(bought.contains(config.ID)) << config.ID;
        EXPECT_EQ(unit->upgradeLevel().value, 0) << config.ID;
        // Level 0 points at the first row of the unit's upgrade table, so its attack power has to
        // come from levels[0].
        EXPECT_EQ(unit->attackPower().value, config.upgrades->levels[0].attackPower) << config.ID;
    }
}

} // namespace
} // namespace Ostrel
