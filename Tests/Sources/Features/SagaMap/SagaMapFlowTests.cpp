/*
 * Drives the loading and unloading of map scenes through the full game world of the shared
 * fixture, starting from state changes, direct requests or a button click. A test boots, sets the
 * player's progress, asks for a map and then runs frames, since a load takes several of them. The
 * outcome is read in separate places that must agree: the loaded scenes, the loaded map and zone,
 * and maps_.scenes, which collects the maps that were announced. Levels take part as well, because
 * showing a map unloads the level.
 */
#include "Sources/Features/Levels/Views/LevelButtons.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/SagaMap/SagaMapWorld.h"

namespace Ostrel {
namespace {

using Testing::SagaMapTest;

// zone and level are the furthest unlocked ones, counted from 0, and map is the scene expected for
// them. The scene names count from 1, so zone 1 goes with SagaMapZone2.
struct TitleCase {
    int zone, level;
    const char* map;
};

class SagaMapTitleTest : public SagaMapTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(SagaMapTitleTest, LeavingTheTitleShowsTheFurthestUnlockedZonesMap) {
    const TitleCase& c = GetParam();
    BootWithTutorialDone();
    Progress(c.zone, c.level);
    States().SetState(GameState::MainMenu);
    ASSERT_TRUE(MapSettled());
    // Two more frames give the views in the new scene time to set up before the buttons and the
    // initialized flag are read.
    Frames(2);
    EXPECT_EQ(LoadedMap(), c.map);
    EXPECT_EQ(LoadedZoneIndex(), c.zone);
    EXPECT_EQ(MapScenes(), std::vector<std::string>{c.map});
    // Comparing the whole list also catches a second announcement of the same map.
    EXPECT_EQ(maps_.scenes, std::vector<std::string>{c.map});
    ASSERT_NE(Registry(), nullptr);
    EXPECT_EQ(Registry()->ButtonCount(), 3);
    EXPECT_EQ(Registry()->GetButton(0)->gameObject().name(),
              "LevelButton Zone: " + std::to_string(c.zone) + ", Level: 0");
    EXPECT_TRUE(contexts_.ui().isSagaMapLevelButtonsInitialized());
}

INSTANTIATE_TEST_SUITE_P(FurthestZone, SagaMapTitleTest,
                         ::testing::Values(TitleCase{0, 1, "SagaMapZone1"}, TitleCase{1, 0, "SagaMapZone2"}));

TEST_F(SagaMapTest, AZoneWithoutAMapStillBecomesTheLoadedZone) {
    BootWithTutorialDone(
        [](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->zones[1]->sagaMap = ""; });
    Progress(1, 0);
    States().SetState(GameState::MainMenu);
    // No map will come, so there is nothing to wait for; a fixed number of frames is run instead.
    // The zone index moves to 1 all the same.
    Frames(40);
    EXPECT_EQ(LoadedZoneIndex(), 1);
    EXPECT_EQ(LoadedMap(), "");
    EXPECT_TRUE(maps_.scenes.empty());
}

TEST_F(SagaMapTest, TheMapWaitsForTheFirstTutorial) {
    Boot();
    // The level tests' boot passes the first tutorial; this player has not.
    Storage().SetBool(std::string(SaveKeys::tutorialPrefix) + "RandomUnitButtonTutorial", false);
    States().SetState(GameState::MainMenu);
    Frames(40);
    EXPECT_EQ(LoadedMap(), "");
    EXPECT_TRUE(maps_.scenes.empty());
    // The load is not merely waiting either: nothing is left pending while the tutorial is open.
    EXPECT_FALSE(contexts_.input().hasSagaMapLoading());
}

TEST_F(SagaMapTest, MapToMapUnloadsTheOldSceneFirstAndAnnouncesOnlyTheNewOne) {
    BootWithTutorialDone();
    ShowMap(0);
    ASSERT_EQ(maps_.scenes, std::vector<std::string>{"SagaMapZone1"});
    // Emptied so that the list compared below holds just what the second load announces.
    maps_.scenes.clear();
    Maps().RequestSagaMapLoad(TrackConfig(), TrackConfig()->zones[1]);
    std::size_t mostMaps = 0;
    // The request needs a frame to become a running load. Without it the wait below would find no
    // load and end at once.
    Frames(1);
    ASSERT_TRUE(StepUntil(
        [&] {
            // Counted on each step, so even a short overlap of the old and the new scene would
            // leave mostMaps at 2.
            mostMaps = std::max(mostMaps, MapScenes().size());
            return !contexts_.input().hasSagaMapLoading();
        },
        5.0f));
    Frames(2);
    EXPECT_EQ(mostMaps, 1u) << "never two maps at once";
    EXPECT_EQ(MapScenes(), std::vector<std::string>{"SagaMapZone2"});
    EXPECT_EQ(maps_.scenes, std::vector<std::string>{"SagaMapZone2"});
    EXPECT_EQ(LoadedZoneIndex(), 1) << "the load names the zone it shows";
    EXPECT_EQ(Registry()->GetButton(0)->gameObject().name(), "LevelButton Zone: 1, Level: 0");
}

TEST_F(SagaMapTest, TheTitleScreenUnloadsTheMapButNotAtStartUp) {
    BootWithTutorialDone();
    EXPECT_FALSE(contexts_.input().hasSagaMapUnloading()) << "None to TitleScreen asks for no unload";
    ShowMap(0);
    ASSERT_EQ(LoadedMap(), "SagaMapZone1");
    States().SetState(GameState::TitleScreen);
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return MapScenes().empty() && LoadedMap().empty(); }, 3.0f));
    // The unloading component is still present when the scene has already gone, so finding it does
    // not prove that a scene is still being unloaded.
    EXPECT_TRUE(contexts_.input().hasSagaMapUnloading());
    EXPECT_FALSE(contexts_.ui().isSagaMapLevelButtonsInitialized()) << "the registry went with its scene";
}

TEST_F(SagaMapTest, AnUnloadWithoutAMapDoesNothing) {
    BootWithTutorialDone();
    Maps().RequestSagaMapUnload();
    Frames(3);
    // With no map loaded the request leaves no such component behind.
    EXPECT_FALSE(contexts_.input().hasSagaMapUnloading());
}

TEST_F(SagaMapTest, ALevelLoadBecomesTheMapsLevelTarget) {
    BootWithTutorialDone();
    Load(1, 2);
    ASSERT_TRUE(contexts_.ui().hasSagaMapLevelTarget());
    EXPECT_EQ(contexts_.ui().sagaMapLevelTarget().zoneIndex, 1);
    EXPECT_EQ(contexts_.ui().sagaMapLevelTarget().levelIndex, 2);
    EXPECT_EQ(contexts_.ui().sagaMapLevelTarget().zoneList, TrackConfig());
}

TEST_F(SagaMapTest, ALevelStartedFromTheTitleScreenIsNotUnloadedByTheFirstMap) {
    BootWithTutorialDone();
    Load(0, 0);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
    // Something that must not happen needs time to show itself: after 60 more frames the level is
    // still the one scene loaded and no map has been announced.
    Frames(60);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level01"});
    EXPECT_EQ(LoadedMap(), "");
    EXPECT_TRUE(maps_.scenes.empty());
}

TEST_F(SagaMapTest, AMapLoadUnloadsTheLevelAndResetsTheGameContext) {
    BootWithTutorialDone();
    Load(0, 0);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
    ASSERT_FALSE(Ships().empty());
    auto& ships = contexts_.game().GetGroup(GameMatcher::Ship());
    // One ship before the load, so the count of 0 afterwards comes from the reset and not from a
    // level without ships.
    ASSERT_EQ(ships.count(), 1u);
    ShowMap(0);
    EXPECT_TRUE(LevelScenes().empty());
    EXPECT_FALSE(contexts_.meta().hasLoadedLevel());
    // The group is fetched anew here instead of going through the reference taken before the
    // context was reset.
    EXPECT_EQ(contexts_.game().GetGroup(GameMatcher::Ship()).count(), 0u)
        << "the level's entities went with the reset";
    EXPECT_EQ(LoadedMap(), "SagaMapZone1");
}

TEST_F(SagaMapTest, ContinueAfterTheLastLevelOfAZoneShowsTheNextZone) {
    BootWithTutorialDone();
    // Level 2 is the last of the three in zone 0, so winning it unlocks zone 1, level 0.
    Progress(0, 2);
    Load(0, 2);
    Win();
    ASSERT_EQ(Unlocked(), (std::pair<int, int>{1, 0}));
    auto* button = host_->scenes().FindFirstInLoadedScenes<ContinueGameRequestButton>();
    ASSERT_NE(button, nullptr);
    button->Click();
    ASSERT_TRUE(MapSettled());
    Frames(2);
    EXPECT_EQ(LoadedMap(), "SagaMapZone2");
    EXPECT_EQ(LoadedZoneIndex(), 1);
    // Absolute level numbers start at 1 and run on across zones: three levels in zone 0 make the
    // first one of zone 1 number 4.
    EXPECT_EQ(Registry()->GetButton(0)->descriptor().absoluteLevelIndex, 4);
    EXPECT_EQ(Camera()->currentButtonIndex, 0);
}

TEST_F(SagaMapTest, ARequestForAnIgnoredTrackOrAZoneWithoutMapIsDropped) {
    BootWithTutorialDone();
    Maps().RequestSagaMapLoad(nullptr, TrackConfig()->zones[0]);
    Frames(2);
    EXPECT_FALSE(contexts_.input().hasSagaMapLoading());
    Track().isSagaMapIgnored(true);
    Maps().RequestSagaMapLoad(TrackConfig(), TrackConfig()->zones[0]);
    Frames(2);
    EXPECT_FALSE(contexts_.input().hasSagaMapLoading());
    // Taken off again, so that the last request can fail for its zone alone.
    Track().isSagaMapIgnored(false);
    auto noMap = std::make_shared<ZoneConfig>();
    Maps().RequestSagaMapLoad(TrackConfig(), noMap);
    Frames(2);
    EXPECT_FALSE(contexts_.input().hasSagaMapLoading());
    // Three requests were dropped, but just one refusal is logged.
    EXPECT_EQ(LogCount("refused to load a map"), 1u);
}

TEST_F(SagaMapTest, AMapSceneThatCannotLoadIsReportedOnce) {
    BootWithTutorialDone(
        [](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->zones[0]->sagaMap = "NoSuchMap"; });
    ShowMap(0);
    // Further frames after the failure: a load that was tried again would report a second time.
    Frames(10);
    EXPECT_EQ(LogCount("the saga map did not load"), 1u);
    EXPECT_EQ(LoadedMap(), "");
}

} // namespace
} // namespace Ostrel
