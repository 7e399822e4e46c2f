/*
 * Runs the level buttons, labels, progress bar, info window and stars in a booted game world, then
 * reads what each view shows or requests. Presses of the continue button are judged in two steps:
 * the requests on the input entities are collected before a frame runs, and in some tests frames
 * are then stepped until the load or state change has happened. Added views live in the core scene
 * so that they survive a level's unload. Positions count from 0 and absolute numbers from 1, and
 * the first zone holds three levels unless a test adds more.
 */
#include "Engine/Render/Material.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Features/GameState/Config/GameStateConfig.h"
#include "Sources/Features/Levels/Views/LevelButtons.h"
#include "Sources/Features/Levels/Views/LevelInfoWindow.h"
#include "Sources/Features/Levels/Views/LevelLabels.h"
#include "Sources/Features/Levels/Views/LevelProgressViews.h"
#include "Sources/Features/Levels/Views/StarsViews.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Window.h"
#include "Tests/Sources/Features/Levels/LevelFlowWorld.h"
#include "_OstrelCommon/Scripts/Ui/ITextLabel.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

namespace Ostrel {
namespace {

using Testing::LevelFlowTest;

// A text label as the views see one, without the canvas a toolkit label draws on.
class TestLabel final : public engine::Cloneable<TestLabel>, public Common::ITextLabel {
public:
    Kind LabelKind() const override { return Kind::PlainUi; }
    std::string Text() const override { return text; }
    void SetText(std::string value) override { text = std::move(value); }
    std::string text;
};

// What one press of a level button asked for, read before the step's cleanup.
struct Requests {
    // The tests fill this struct by position, so the field order is part of each expected value:
    // states, results, map zones, info levels, unload count.
    std::vector<GameState> states;
    std::vector<GameResult> results;
    std::vector<int> mapZones;   // zone index of each map load
    std::vector<int> infoLevels; // absolute number of each info request
    int levelUnloads = 0;

    // Compares whole vectors, so an extra or repeated request fails a case as surely as a lacking
    // one. The expected vectors hold at most one entry, which keeps the iteration order of the
    // entities out of the result.
    bool operator==(const Requests&) const = default;
};

class LevelViewTest : public LevelFlowTest {
protected:
    // Leaves the press to the caller, which clicks and then calls Collect() before stepping a
    // frame, while the requests still exist.
    ContinueGameRequestButton& AddContinue(bool requestLevelInfo) {
        auto& button = CreateInCore("Continue").AddComponent<ContinueGameRequestButton>();
        button.requestLevelInfo = requestLevelInfo;
        Core().Inject(button);
        return button;
    }
    engine::DiContainer& Core() { return *host_->scenes().ContainerOf("Core"); }
    // In the core scene: a level's unload would take an object of the active level scene with it.
    engine::GameObject& CreateInCore(const std::string& name) {
        return runtime_.CreateGameObject(name, host_->scenes().FindLoaded("Core"));
    }

    // Reads the requests without consuming them, so the frames that follow still act on them. The
    // checks are independent because one entity could carry several of these components.
    Requests Collect() {
        Requests requests;
        for (InputEntity* entity : contexts_.input().GetEntities()) {
            if (entity->hasGameStateChangeRequest())
                requests.states.push_back(entity->gameStateChangeRequest().value);
            if (entity->hasGameResultChangeRequest())
                requests.results.push_back(entity->gameResultChangeRequest().newResult);
            // Turns the zone object back into its index through the track named in the same
            // request, so cases can be written with plain numbers.
            if (entity->hasSagaMapLoadRequest())
                requests.mapZones.push_back(
                    entity->sagaMapLoadRequest().zoneList->GetZoneIndex(entity->sagaMapLoadRequest().zone));
            if (entity->hasLevelInfoRequest())
                requests.infoLevels.push_back(entity->levelInfoRequest().value.absoluteLevelIndex);
            if (entity->isLevelUnloadRequest())
                ++requests.levelUnloads;
        }
        return requests;
    }
};

TEST_F(LevelViewTest, ContinueAfterARunOnATrackWithMaps) {
    struct Case {
        const char* name;
        int zone, level;
        bool win;
        Requests expected;
    };
    const GameState menu = GameState::MainMenu;
    // Each zone gets a map, so Continue answers with a map load and the unload count stays 0 in
    // the cases below.
    Boot([](ZoneListRegistryConfig& registry) {
        for (const auto& zone : registry.zoneLists[0]->zones)
            zone->sagaMap = "Map";
    });
    // Winning at zone 0, position 1 leads to position 2, absolute 3, on the map of zone 0. Winning
    // at position 2 crosses into zone 1, whose first level is 3 + 0 + 1 = 4. Losing at zone 1,
    // position 0 stays on that same number 4.
    for (const Case& c : {
             // The next level's zone map, and its info once the menu shows.
             Case{"win mid-zone", 0, 1, true, {{menu}, {}, {0}, {3}, 0}},
             Case{"win at a zone's end", 0, 2, true, {{menu}, {}, {1}, {4}, 0}},
             // The same level again.
             Case{"loss", 1, 0, false, {{menu}, {}, {1}, {4}, 0}},
         }) {
        // Puts the furthest level beyond the levels loaded here, so the level after a win is
        // already unlocked.
        Progress(1, 2);
        Load(c.zone, c.level);
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
        // The console command ends the run with the wanted outcome, so the test does not depend on
        // playing the level.
        ASSERT_TRUE(host_->console().Execute(c.win ? "ForceSuccess" : "ForceFailure"));
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, 1.0f));
        Frames(2);
        ContinueGameRequestButton& button = AddContinue(true);
        button.Click();
        EXPECT_EQ(Collect(), c.expected) << c.name;
        // Destroying the requests before the next frame keeps this pass's map load and state
        // change from running into the next case's Load.
        std::vector<InputEntity*> pending; // a copy: destroying edits the set
        for (InputEntity* entity : contexts_.input().GetEntities(pending))
            entity->Destroy();
        runtime_.Destroy(button.gameObject());
    }
}

TEST_F(LevelViewTest, ContinueLeavingARunWithoutResultRecordsThePlayersExit) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->zones[0]->sagaMap = "Map"; });
    Load(0, 0);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
    // This is the precondition of the test: Continue adds a PlayerExit result only because the run
    // has none yet. After a win or a loss the results list stays empty.
    ASSERT_FALSE(contexts_.meta().hasGameResult());
    AddContinue(false).Click();
    // The button was made without the info flag, so the fourth list is empty although a map load
    // goes out.
    EXPECT_EQ(Collect(), (Requests{{GameState::MainMenu}, {GameResult::PlayerExit}, {0}, {}, 0}));
}

TEST_F(LevelViewTest, ContinueWithoutAMapReturnsToTheMenuAndUnloadsTheLevel) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->zones[0]->sagaMap = ""; });
    Load(0, 0);
    Win();
    AddContinue(true).Click();
    // Without a map load the level has to be unloaded by its own request, hence the count of 1. No
    // info is requested either, although the button's flag is on.
    EXPECT_EQ(Collect(), (Requests{{GameState::MainMenu}, {}, {}, {}, 1}));
    Frames(1);
    // Waits for the loaded level to disappear from the meta context before looking at the scenes,
    // because the unload takes several frames.
    ASSERT_TRUE(StepUntil([&] { return !contexts_.meta().hasLoadedLevel(); }, 3.0f));
    EXPECT_TRUE(LevelScenes().empty());
    EXPECT_TRUE(StepUntil([&] { return State() == GameState::MainMenu; }, 3.0f));
}

TEST_F(LevelViewTest, ContinueWithNoZoneLoadedOnlyReturnsToTheMenu) {
    Boot();
    auto standalone = std::make_shared<LevelConfig>();
    standalone->sceneName = "Level03";
    // Loading a bare config, not a position on a track, gives a loaded level with no loaded zone,
    // which the assertion below confirms.
    Levels().RequestLevelLoad(standalone);
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    ASSERT_FALSE(contexts_.meta().hasLoadedZone());
    AddContinue(true).Click();
    // With no zone there is no map to show and no next level to describe, so the state change is
    // the only request.
    EXPECT_EQ(Collect(), (Requests{{GameState::MainMenu}, {}, {}, {}, 0}));
    Frames(5);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level03"}) << "the level stays loaded";
}

TEST_F(LevelViewTest, ContinueOnADummyTrackLoadsTheNextLevelAndLeavesTheStateToItsStart) {
    Boot([](ZoneListRegistryConfig& registry) { registry.zoneLists[0]->isDummy = true; });
    // The test makes no Load call: on a dummy track the first level comes up after boot by itself.
    ASSERT_TRUE(StepUntil([&] { return contexts_.meta().hasLoadedLevel(); }, 5.0f));
    Win();
    AddContinue(true).Click();
    // Only the states are checked here. The button must not ask for one, because the new level's
    // start moves the game to PreGameplay.
    EXPECT_TRUE(Collect().states.empty());
    Frames(1);
    // One frame after the press the state is still GameOver, which shows that the press itself did
    // not change it.
    EXPECT_EQ(State(), GameState::GameOver);
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level02"});
    EXPECT_EQ(contexts_.meta().loadedLevel().index, 1);
    EXPECT_TRUE(StepUntil([&] { return State() == GameState::PreGameplay; }, 2.0f));
}

TEST_F(LevelViewTest, PlayLoadsTheLevelAfterTheLoadedOneOnlyWhenItIsUnlocked) {
    Boot();
    struct Case {
        int unlockedZone, unlockedLevel;
        int loadedZone, loadedLevel;
        std::pair<int, int> expected;
    };
    // With zone 1, position 1 as the furthest level, Play goes from (0, 1) to (0, 2), and from the
    // zone's last level (0, 2) to (1, 0). With (0, 1) as the furthest, (0, 2) is locked and (0, 1)
    // is loaded again.
    for (const Case& c : {Case{1, 1, 0, 1, {0, 2}}, Case{1, 1, 0, 2, {1, 0}},
                          Case{0, 1, 0, 1, {0, 1}}}) { // the next one is locked: the furthest
        Progress(c.unlockedZone, c.unlockedLevel);
        Load(c.loadedZone, c.loadedLevel);
        auto& play = CreateInCore("Play").AddComponent<PlayButton>();
        Core().Inject(play);
        play.Click();
        // The frame lets the press be picked up before Settled() is polled.
        Frames(1);
        ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
        EXPECT_EQ(std::make_pair(contexts_.meta().loadedZone().index, contexts_.meta().loadedLevel().index),
                  c.expected)
            << c.loadedZone << "/" << c.loadedLevel;
        runtime_.Destroy(play.gameObject());
    }
}

TEST_F(LevelViewTest, ATappedRestartButtonReloadsTheLevel) {
    Boot();
    Load(0, 1);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 3.0f));
    engine::GameObject& object = CreateInCore("Restart");
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<UiObjectEntity>().Init(contexts_);
    // The press goes through the wrapper's ForceSubmit and not through a direct Click(), so the
    // link between the two components on one object is tested too.
    auto& button = object.AddComponent<ButtonWrapper>();
    Core().Inject(object.AddComponent<RestartLevelButton>());
    Frames(1);
    // Keeps the id and not the pointer, because the reload replaces the ship. A different id
    // afterwards proves that the level was rebuilt and not merely continued.
    const int oldShipId = Ships().at(0)->instanceId();
    button.ForceSubmit();
    Frames(2);
    // The restart is recorded as the run's result, and this is checked before waiting for the
    // reload to settle.
    EXPECT_EQ(contexts_.meta().gameResult().value, GameResult::Restart);
    ASSERT_TRUE(StepUntil([&] { return Settled(); }, 5.0f));
    ASSERT_EQ(Ships().size(), 1u);
    EXPECT_NE(Ships()[0]->instanceId(), oldShipId);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level02"});
}

TEST_F(LevelViewTest, LabelsFollowTheLoadedLevelZoneAndFurthestLevel) {
    Boot();
    struct Case {
        LevelLabelMode mode;
        std::string key;
        int offset;
        int zone, level;
        std::string shownLevel, shownNext, shownZone;
    };
    Progress(1, 1); // furthest: zone 1 level 1, absolute 5
    // Absolute numbers already start at 1, so offset 0 shows 4 for zone 1, position 0. Within a
    // zone the number is the bare position, so position 2 needs offset 1 to read 3, and the
    // furthest level's position 1 reads 2. In the last case the offset adds to absolute 2 and 5,
    // giving 3 and 6. The zone label ignores mode and offset and shows its index plus one.
    for (const Case& c : {
             Case{LevelLabelMode::Absolute, "LEVEL_NUM", 0, 1, 0, "Level 4", "Level 5", "2"},
             Case{LevelLabelMode::WithinZone, "", 1, 1, 2, "3", "2", "2"},
             Case{LevelLabelMode::Absolute, "", 1, 0, 1, "3", "6", "1"},
         }) {
        engine::GameObject& object = CreateInCore("Labels");
        // The level label finds its text on a child object, while the other two have it on their
        // own, so both arrangements are covered.
        engine::GameObject& levelText = CreateInCore("Level");
        levelText.transform().SetParent(&object.transform());
        levelText.AddComponent<TestLabel>();
        auto& level = object.AddComponent<LevelLabel>();
        engine::GameObject& nextObject = CreateInCore("Next");
        nextObject.AddComponent<TestLabel>();
        auto& next = nextObject.AddComponent<NextLevelLabel>();
        engine::GameObject& zoneObject = CreateInCore("Zone");
        zoneObject.AddComponent<TestLabel>();
        auto& zone = zoneObject.AddComponent<ZoneLabel>();
        // The casts give the braced list a single element type. Without them the two pointer types
        // differ and the loop would not compile.
        for (LevelNumberLabelBase* label :
             {static_cast<LevelNumberLabelBase*>(&level), static_cast<LevelNumberLabelBase*>(&next)}) {
            label->mode = c.mode;
            label->localizationKey = c.key;
            label->offset = c.offset;
        }
        Core().Inject(level);
        Core().Inject(next);
        Core().Inject(zone);
        EXPECT_EQ(level.Text(), "") << "the level label waits for a load";
        Load(c.zone, c.level);
        Frames(1);
        EXPECT_EQ(level.Text(), c.shownLevel) << c.zone << "/" << c.level;
        EXPECT_EQ(next.Text(), c.shownNext) << c.zone << "/" << c.level;
        EXPECT_EQ(zone.Text(), c.shownZone) << c.zone << "/" << c.level;
        runtime_.Destroy(object);
        runtime_.Destroy(nextObject);
        runtime_.Destroy(zoneObject);
        Frames(1);
    }
}

TEST_F(LevelViewTest, TheCoreScenesLabelsShowTheLoadedLevelAndZone) {
    Boot();
    Progress(1, 0); // furthest: absolute 4
    Load(0, 1);
    // The toolkit labels under the views of the core scene carry the text.
    const auto shown = [&](const auto* view) {
        if (view == nullptr)
            return std::string("(no view)");
        const auto* label = view->gameObject().template GetComponentInChildren<Common::UiTextLabel>(true);
        return label != nullptr ? label->text() : std::string("(no label)");
    };
    EXPECT_EQ(shown(host_->scenes().FindFirstInLoadedScenes<LevelLabel>()), "Level 2");
    // This label follows the furthest level, zone 1 position 0, and not the one after the loaded
    // level, which would read 3.
    EXPECT_EQ(shown(host_->scenes().FindFirstInLoadedScenes<NextLevelLabel>()), "Level 4");
    EXPECT_EQ(shown(host_->scenes().FindFirstInLoadedScenes<ZoneLabel>()), "1");
    Load(1, 2);
    // Zone 1, position 2 is 3 + 2 + 1 = 6.
    EXPECT_EQ(shown(host_->scenes().FindFirstInLoadedScenes<LevelLabel>()), "Level 6");
    EXPECT_EQ(shown(host_->scenes().FindFirstInLoadedScenes<ZoneLabel>()), "2");
}

TEST_F(LevelViewTest, InfoRequestsOutsideTheMenuOpenTheWindowOnceForTheLatestWhenTheMenuShows) {
    Boot();
    // The first tutorial done: the menu stays instead of handing over to the first level.
    Storage().SetBool(std::string(SaveKeys::tutorialPrefix) + "RandomUnitButtonTutorial", true);
    engine::GameObject& object = CreateInCore("LevelInfo");
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<UiObjectEntity>().Init(contexts_);
    object.AddComponent<engine::CanvasGroup>();
    auto& window = object.AddComponent<Window>();
    auto& info = object.AddComponent<LevelInfoWindow>();
    engine::GameObject& number = CreateInCore("Number");
    number.transform().SetParent(&object.transform());
    auto& numberLabel = number.AddComponent<TestLabel>();
    Core().Inject(number.AddComponent<LevelNumberLevelInfoWindowElement>());
    Core().Inject(info);
    Frames(2);
    // Counts the request entities still alive, which shows when the window has dropped or used up
    // a request.
    const auto infoRequests = [&] {
        return contexts_.input().GetGroup(InputMatcher::LevelInfoRequest()).count();
    };

    // Two requests arrive before the menu shows. The second replaces the first, so one entity is
    // left waiting and the window later opens for level 5.
    for (int level : {2, 5})
        contexts_.input().CreateEntity()->AddLevelInfoRequest(
            Levels().Descriptor(ZoneListType::Default, level));
    Frames(2);
    EXPECT_FALSE(window.IsOpened()) << "not in the main menu yet";
    EXPECT_TRUE(info.waitingForMainMenu());
    EXPECT_EQ(infoRequests(), 1u) << "the earlier request ends when replaced";

    States().RequestStateChange(GameState::MainMenu);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::MainMenu; }, 3.0f));
    Frames(2);
    EXPECT_TRUE(window.IsOpened());
    ASSERT_TRUE(info.shownLevel().has_value());
    EXPECT_EQ(info.shownLevel()->absoluteLevelIndex, 5);
    EXPECT_EQ(numberLabel.text, "Level 5");
    // Opening the window uses up the request, so returning to the menu later cannot open it again
    // for the same one.
    EXPECT_EQ(infoRequests(), 0u);
    EXPECT_FALSE(info.waitingForMainMenu());

    // In the menu a request opens at once.
    window.Close();
    // Gives the window time to finish closing, so that the next request meets a closed window and
    // the later check proves a real reopening.
    Frames(20);
    ASSERT_FALSE(window.IsOpened());
    contexts_.input().CreateEntity()->AddLevelInfoRequest(Levels().Descriptor(ZoneListType::Default, 3));
    Frames(2);
    EXPECT_TRUE(window.IsOpened());
    EXPECT_EQ(numberLabel.text, "Level 3");
}

TEST_F(LevelViewTest, TheZoneBarShowsOneStagePerLevelMarkedAgainstTheFurthestLevel) {
    Boot([](ZoneListRegistryConfig& registry) {
        auto& levels = registry.zoneLists[0]->zones[0]->levels;
        for (int i = 0; i < 3; ++i)
            levels.push_back(std::make_shared<LevelConfig>()); // zone 0 has 6 levels
    });
    auto played = std::make_shared<engine::Material>("Played");
    auto ahead = std::make_shared<engine::Material>("Ahead");
    engine::GameObject& barObject = CreateInCore("ZoneBar");
    auto& bar = barObject.AddComponent<ZoneProgressBar>();
    std::vector<LevelWidgetView*> stages;
    // Ten stages for a zone of six levels: the last four have no level to show and must be hidden.
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& stage = CreateInCore("Stage");
        stage.transform().SetParent(&barObject.transform());
        auto& view = stage.AddComponent<LevelWidgetView>();
        view.backgroundSprite = stage.AddComponent<engine::Image>();
        engine::GameObject& indicator = CreateInCore("Indicator");
        indicator.transform().SetParent(&stage.transform());
        view.currentIndicator = indicator.AddComponent<engine::Image>();
        view.activeMaterial = played;
        view.inactiveMaterial = ahead;
        bar.stageWidgets.emplace_back(view);
        stages.push_back(&view);
    }
    Core().Inject(bar);
    Frames(1);
    struct Case {
        int level;
        std::string marks; // P previous, C current, N next, - hidden
    };
    // At position 3 there are three played stages, the current one and two ahead, 3 + 1 + 2 = 6,
    // followed by four hidden ones.
    for (const Case& c : {Case{0, "CNNNNN----"}, Case{3, "PPPCNN----"}}) {
        // No level is loaded in this test. The marks move with the stored progress alone.
        Progress(0, c.level);
        std::string marks;
        for (LevelWidgetView* stage : stages) {
            // A hidden stage is marked first and skipped, since its indicator and material say
            // nothing about a level.
            if (!stage->gameObject().activeSelf()) {
                marks += '-';
                continue;
            }
            const bool current = stage->currentIndicator.Get()->enabled();
            const bool previous = stage->backgroundSprite.Get()->material() == played;
            marks += current ? 'C' : previous ? 'P' : 'N';
            // The indicator and the material are separate fields, and the letter C would mask a
            // stage that also had the played material.
            EXPECT_FALSE(current && previous);
        }
        EXPECT_EQ(marks, c.marks) << c.level;
    }
}

TEST_F(LevelViewTest, TheInfoWindowsStarsShowWhatTheShownLevelEarned) {
    Boot();
    // Nothing writes stars yet; a stored count stands for a rated level.
    Storage().SetInt(SaveKeys::GetStarsKey(ZoneListType::Default, 0, 1), 2);
    engine::GameObject& object = CreateInCore("Stars");
    auto& widget = object.AddComponent<StarsStatusWidget>();
    std::vector<engine::CanvasGroup*> groups;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& star = CreateInCore("Star");
        star.transform().SetParent(&object.transform());
        auto& starWidget = star.AddComponent<StarWidget>();
        starWidget.activeStarCanvasGroup = star.AddComponent<engine::CanvasGroup>();
        widget.stars.emplace_back(starWidget);
        groups.push_back(starWidget.activeStarCanvasGroup.Get());
    }
    widget.stars.emplace_back(); // an empty slot is skipped
    auto& element = object.AddComponent<StarsStatusLevelInfoWindowElement>();
    Core().Inject(element);
    // Serves only as the argument that Setup needs; the test never opens it.
    auto& window = CreateInCore("Info").AddComponent<LevelInfoWindow>();
    // A star counts as lit or unlit only when alpha and both input flags agree. A mixture gives
    // '?', so a half-switched group fails the comparison.
    const auto shown = [&] {
        std::string marks;
        for (const engine::CanvasGroup* group : groups)
            marks += group->alpha == 1.0f && group->interactable && group->blocksRaycasts     ? '*'
                     : group->alpha == 0.0f && !group->interactable && !group->blocksRaycasts ? '.'
                                                                                              : '?';
        return marks;
    };

    struct Case {
        int absoluteLevel;
        int stars;
        std::string marks;
    };
    // Absolute 2 is zone 0, position 1, the level the two stars were stored for. Absolute 1 has no
    // stored count and reads as 0. Showing the rated level first also proves that lit stars go out
    // again.
    for (const Case& c : {Case{2, 2, "**."}, Case{1, 0, "..."}}) {
        element.Setup(window, Levels().Descriptor(ZoneListType::Default, c.absoluteLevel));
        EXPECT_EQ(widget.GetStars(), c.stars) << c.absoluteLevel;
        EXPECT_EQ(shown(), c.marks) << c.absoluteLevel;
    }
    // Setting the widget directly lights all three stars, whatever count is stored for the level
    // shown last.
    widget.SetStars(3);
    EXPECT_EQ(shown(), "***");
    widget.ResetStars();
    EXPECT_EQ(shown(), "...");

    // Without a stars widget the element warns and changes nothing.
    auto& lone = CreateInCore("Lone").AddComponent<StarsStatusLevelInfoWindowElement>();
    Core().Inject(lone);
    lone.Setup(window, Levels().Descriptor(ZoneListType::Default, 2));
    EXPECT_TRUE(logSink_->Contains("has no StarsStatusWidget", engine::LogLevel::Warning));
}

} // namespace
} // namespace Ostrel
