/*
 * Checks two views that follow how far the levels are unlocked: one locks a panel's entity, the
 * other switches an object on or off. Progress sits on the track's entity as a zone and a level
 * inside that zone, while the views' target is a level number counted across zones. The views
 * judge it when the main menu is entered, or when the loaded zone changes while the menu is up. A
 * test therefore moves the progress first and triggers the judgement afterwards.
 */
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Ui/Panels/Views/PanelLevelLocks.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace Ostrel {
namespace {

// A track of two zones of two levels each (absolute numbers 1-4), loaded on
// its first zone, with a panel that opens from level 3 and an object that
// follows the same level.
class PanelLevelLockTest : public ::testing::Test {
protected:
    PanelLevelLockTest() {
        track_ = std::make_shared<ZoneList>();
        for (int z = 0; z < 2; ++z) {
            auto zone = std::make_shared<ZoneConfig>();
            zone->levels = {std::make_shared<LevelConfig>(), std::make_shared<LevelConfig>()};
            track_->zones.push_back(zone);
        }
        MetaContext& meta = world_.contexts.meta();
        trackEntity_ = meta.CreateEntity();
        trackEntity_->AddZoneList(track_->type, track_);
        // Needs both the track and its entity, so it comes after they are set.
        SetProgress(0, 0);
        meta.ReplaceLoadedZone(track_->zones[0], 0, track_);

        engine::GameObject& panel = world_.AddElement("CrewPanel");
        lock_ = &panel.AddComponent<UnlockPanelOnLevel>();
        lock_->targetLevel = 3;
        engine::GameObject& cover = world_.AddElement("Cover");
        cover_ = &cover.AddComponent<EnableSceneObjectOnLevel>();
        cover_->targetLevel = 3;
        world_.Frame();
        panelEntity_ = Testing::UiWorld::EntityOf(panel);
    }

    // Both arguments are indices from zero, 0 or 1 on this track, and are not checked. The
    // absolute number is zone * 2 + level + 1, so (1, 0) is level 3. Zone and level are replaced
    // together because a level index means nothing without its zone.
    void SetProgress(int zone, int level) {
        trackEntity_->ReplaceMaxUnlockedZone(track_->zones[zone], zone);
        trackEntity_->ReplaceMaxUnlockedLevel(track_->zones[zone]->levels[level], level);
    }
    void Enter(GameState state) {
        world_.gameState.SetState(state);
        world_.Frame();
    }

    using UiWorldT = Testing::UiWorld;
    UiWorldT world_;
    std::shared_ptr<ZoneList> track_;
    MetaEntity* trackEntity_ = nullptr;
    UnlockPanelOnLevel* lock_ = nullptr;
    EnableSceneObjectOnLevel* cover_ = nullptr;
    UiEntity* panelEntity_ = nullptr;
};

TEST_F(PanelLevelLockTest, TheLockFollowsTheUnlockedLevelOnEachMainMenuEntry) {
    ASSERT_NE(panelEntity_, nullptr);
    EXPECT_FALSE(panelEntity_->isPanelLocked()) << "nothing is judged before the main menu";
    struct Case {
        int zone;
        int level;
        bool locked;
        bool coverShown;
    };
    // These are levels 1 to 4 against a target of 3: (0, 1) is level 2 and still locked, (1, 0) is
    // level 3 and open. The cover is the reverse of an unlock: by default it is switched off from
    // the target level on.
    const Case cases[] = {{0, 0, true, true}, {0, 1, true, true}, {1, 0, false, false}, {1, 1, false, false}};
    for (const Case& c : cases) {
        // Leaving the menu first makes the later Enter a new entry, also from the second case on.
        Enter(GameState::Gameplay);
        SetProgress(c.zone, c.level);
        world_.Frame();
        Enter(GameState::MainMenu);
        EXPECT_EQ(panelEntity_->isPanelLocked(), c.locked) << c.zone << "/" << c.level;
        EXPECT_EQ(cover_->gameObject().activeSelf(), c.coverShown) << c.zone << "/" << c.level;
    }
}

TEST_F(PanelLevelLockTest, ALevelWonInARunUnlocksOnTheNextMainMenuEntryOnly) {
    Enter(GameState::MainMenu);
    ASSERT_TRUE(panelEntity_->isPanelLocked());
    Enter(GameState::Gameplay);
    SetProgress(1, 0);
    world_.Frame();
    EXPECT_TRUE(panelEntity_->isPanelLocked()) << "still locked during the run";
    // A zone change outside the main menu is not looked at either.
    world_.contexts.meta().ReplaceLoadedZone(track_->zones[1], 1, track_);
    world_.Frame();
    EXPECT_TRUE(panelEntity_->isPanelLocked());
    Enter(GameState::MainMenu);
    EXPECT_FALSE(panelEntity_->isPanelLocked());
}

TEST_F(PanelLevelLockTest, AZoneChangeInTheMainMenuIsJudgedAtOnce) {
    Enter(GameState::MainMenu);
    ASSERT_TRUE(panelEntity_->isPanelLocked());
    // Before the zone is replaced, since the replacement is what makes the views look at the
    // progress.
    SetProgress(1, 1);
    world_.contexts.meta().ReplaceLoadedZone(track_->zones[1], 1, track_);
    world_.Frame();
    EXPECT_FALSE(panelEntity_->isPanelLocked());
}

TEST_F(PanelLevelLockTest, WithoutALoadedZoneNothingChanges) {
    world_.contexts.meta().RemoveLoadedZone();
    Enter(GameState::MainMenu);
    EXPECT_FALSE(panelEntity_->isPanelLocked());
    EXPECT_TRUE(cover_->gameObject().activeSelf());
}

TEST_F(PanelLevelLockTest, ShownFromTheTargetLevelWhenNotDisabling) {
    // Turns the rule round: the object is hidden below the target level and shown from it on.
    cover_->disable = false;
    Enter(GameState::MainMenu);
    EXPECT_FALSE(cover_->gameObject().activeSelf());
    Enter(GameState::Gameplay);
    SetProgress(1, 0);
    Enter(GameState::MainMenu);
    EXPECT_TRUE(cover_->gameObject().activeSelf());
}

TEST_F(PanelLevelLockTest, ADestroyedViewLeavesNoListenerBehind) {
    const std::size_t before = world_.contexts.meta().count();
    // The two pointers dangle once their objects are destroyed, so neither is used after this pair
    // of calls.
    world_.runtime.Destroy(lock_->gameObject());
    world_.runtime.Destroy(cover_->gameObject());
    world_.Frame();
    EXPECT_EQ(world_.contexts.meta().count(), before - 4) << "two listener entities each";
    Enter(GameState::MainMenu); // would reach freed views if they were still listening
    EXPECT_EQ(world_.contexts.meta().count(), before - 4);
}

} // namespace
} // namespace Ostrel
