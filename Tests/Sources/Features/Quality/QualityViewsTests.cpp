/*
 * Puts the quality switches, the enablers and the camera chooser on a running game and checks what
 * they show. Moving a switch changes the level or a mode in the meta context, the game's step lets
 * the systems settle the consequences, and executing the event systems then tells the views. The
 * fixture's Step does both in that order, so until the delivery a view can still show the old
 * state. Views that listen to the contexts can be initialised only after Start, which creates the
 * game and its event systems.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Features/Quality/Views/QualityEnablers.h"
#include "Sources/Features/Quality/Views/QualitySwitchWidgets.h"
#include "Sources/Features/Ui/Widgets/SwitchWidget.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Tests/Sources/Features/Quality/QualityGame.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ostrel {
namespace {

class QualityViewsTest : public ::testing::Test {
protected:
    QualityViewsTest() { test::FillStandardProfiles(config_); }

    // The event systems are built on the game's contexts, so the game has to be created first.
    // They are also declared after it and therefore destroyed before it.
    void Start() {
        game_.emplace(runtime_, store_, config_, device_);
        events_.emplace(game_->contexts);
    }
    MetaContext& meta() { return game_->contexts.meta(); }
    // One fixed step, then the event groups deliver what it changed.
    void Step() {
        game_->Step();
        events_->Execute();
    }

    // A switch with its label and dots, driven by a view of type TView.
    template <class TView>
    SwitchWidget& AddSwitch(const std::string& name) {
        engine::GameObject& root = runtime_.CreateGameObject(name);
        root.AddComponent<engine::RectTransform>();
        engine::GameObject& labelObject = runtime_.CreateGameObject(name + "Label");
        labelObject.AddComponent<engine::RectTransform>();
        auto& widget = root.AddComponent<SwitchWidget>();
        widget.label = &labelObject.AddComponent<Common::UiTextLabel>();
        engine::GameObject& dotsObject = runtime_.CreateGameObject(name + "Dots");
        dotsObject.AddComponent<engine::RectTransform>();
        engine::GameObject& dot = runtime_.CreateGameObject(name + "Dot");
        dot.transform().SetParent(&dotsObject.transform());
        dot.AddComponent<engine::RectTransform>();
        auto& dots = dotsObject.AddComponent<ListDotsWidget>();
        dots.dotTemplate = &dot.AddComponent<engine::Image>();
        auto& view = root.AddComponent<TView>();
        view.switchWidget = &widget;
        view.dots = &dots;
        // Init comes after the wiring because it already has to bring the switch to the context's
        // value: tests read Current() right after AddSwitch returns, without another step.
        view.Init(game_->contexts);
        return widget;
    }

    test::MemoryDeviceStore store_;
    QualityConfig config_;
    engine::DeviceInfo device_ = engine::DeviceInfo::HeadlessDefault();
    std::optional<test::QualityGame> game_;
    std::optional<MetaEventSystems> events_;
    // Declared last, so its views are destroyed while the entities they listen on still exist.
    engine::Runtime runtime_;
};

// The switch has its own fallback for an unknown level, Medium, although the profile applied for a
// stored 7 is the first in the list, Low.
TEST_F(QualityViewsTest, AStoredSevenShowsMedium) {
    store_.storage.SetInt(kQualityStorageKey, 7);
    Start();
    Step();
    EXPECT_EQ(AddSwitch<QualitySwitchWidget>("Quality").Current(), "MEDIUM");
}

TEST_F(QualityViewsTest, LevelsAndSwitchPositionsMapBothWays) {
    // Levels 1 to 3 sit at positions 0 to 2, so level 3 is position 2. The other numbers tried, 0,
    // 7 and -1, land on position 1, Medium.
    const std::pair<int, int> levelToIndex[] = {{0, 1}, {1, 0}, {2, 1}, {3, 2}, {7, 1}, {-1, 1}};
    for (const auto& [level, index] : levelToIndex)
        EXPECT_EQ(QualitySwitchWidget::LevelToInt(static_cast<QualityLevel>(level)), index) << level;
    // Position 5 lies past the last one and also gives Medium, so both directions share the same
    // fallback.
    const std::pair<int, QualityLevel> indexToLevel[] = {{0, QualityLevel::Low},
                                                         {1, QualityLevel::Medium},
                                                         {2, QualityLevel::High},
                                                         {5, QualityLevel::Medium}};
    for (const auto& [index, level] : indexToLevel)
        EXPECT_EQ(QualitySwitchWidget::IntToLevel(index), level) << index;
}

// High is the last position, 2, so one move forward returns to 0, Low. Energy-save forces Low, but
// the reverse does not hold: choosing Low by hand leaves the mode off.
TEST_F(QualityViewsTest, NextFromHighWrapsToLowAndLeavesEnergySaveAlone) {
    store_.storage.SetInt(kQualityStorageKey, 3);
    Start();
    Step();
    SwitchWidget& quality = AddSwitch<QualitySwitchWidget>("Quality");
    ASSERT_EQ(quality.Current(), "HIGH");
    quality.Move(+1);
    Step();
    EXPECT_EQ(meta().qualityLevel().value, QualityLevel::Low);
    EXPECT_EQ(quality.Current(), "LOW");
    EXPECT_FALSE(meta().isEnergySaveMode());
    EXPECT_EQ(store_.storage.GetInt(kQualityStorageKey, 0), 1);
}

TEST_F(QualityViewsTest, EnergySaveOnMovesTheOtherSwitchesAfterTheNextDelivery) {
    Start();
    Step();
    SwitchWidget& quality = AddSwitch<QualitySwitchWidget>("Quality");
    SwitchWidget& energySave = AddSwitch<EnergySaveModeSwitchWidget>("EnergySave");
    SwitchWidget& proMotion = AddSwitch<ProMotionModeSwitchWidget>("ProMotion");
    // 120 Hz is switched on first, so the later OFF shows that energy-save ended it.
    proMotion.Move(+1);
    Step();
    ASSERT_EQ(proMotion.Current(), "ON");
    EXPECT_EQ(runtime_.time().targetFrameRate(), 120);

    energySave.Move(+1);
    Step();
    EXPECT_EQ(energySave.Current(), "ON");
    EXPECT_EQ(proMotion.Current(), "OFF");
    EXPECT_EQ(quality.Current(), "LOW");
    EXPECT_EQ(runtime_.time().targetFrameRate(), 30);

    // Medium picked while energy-save is on ends it in the same step.
    quality.Move(+1);
    // Steps the game without delivering events, to separate the two stages: the context has
    // already dropped energy-save while its switch still reads ON.
    game_->Step();
    EXPECT_FALSE(meta().isEnergySaveMode());
    EXPECT_EQ(energySave.Current(), "ON") << "the switch follows only at the delivery";
    events_->Execute();
    EXPECT_EQ(energySave.Current(), "OFF");
    EXPECT_EQ(quality.Current(), "MEDIUM");
    // The step after energy-save ends gives back the stored level. Medium was stored in the step
    // before, so the switch must not jump to another level here.
    Step();
    EXPECT_EQ(meta().qualityLevel().value, QualityLevel::Medium);
    EXPECT_EQ(quality.Current(), "MEDIUM");
}

TEST_F(QualityViewsTest, ASwitchDestroyedIsNoLongerCalled) {
    Start();
    Step();
    SwitchWidget& energySave = AddSwitch<EnergySaveModeSwitchWidget>("EnergySave");
    engine::GameObject* viewObject = &energySave.gameObject();
    // Destroys the view component but not its object, so the SwitchWidget survives and can still
    // be read at the end.
    runtime_.Destroy(*viewObject->GetComponent<EnergySaveModeSwitchWidget>());
    runtime_.Step(0.02f);
    // The mode really goes on in the context. The switch stays at OFF because the view that would
    // have moved it is gone.
    meta().isEnergySaveMode(true);
    Step();
    EXPECT_EQ(energySave.Current(), "OFF");
}

// The three answers are for a current level of Low, Medium and High, each compared with Medium as
// the reference.
struct ModeCase {
    EnableOnQualityLevel::Mode mode;
    bool atLow;
    bool atMedium;
    bool atHigh;
};

TEST_F(QualityViewsTest, EnableOnQualityLevelComparesByItsMode) {
    // Holds takes the current level before the reference, so EqualsOrLower is true for Low against
    // Medium. A mode outside the enumeration, 9 here, holds for no level.
    const ModeCase cases[] = {
        {EnableOnQualityLevel::Mode::EqualsOrLower, true, true, false},
        {EnableOnQualityLevel::Mode::Equals, false, true, false},
        {EnableOnQualityLevel::Mode::EqualsOrHigher, false, true, true},
        {EnableOnQualityLevel::Mode::NotEquals, true, false, true},
        {static_cast<EnableOnQualityLevel::Mode>(9), false, false, false},
    };
    for (const ModeCase& c : cases) {
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(EnableOnQualityLevel::Holds(c.mode, QualityLevel::Low, QualityLevel::Medium), c.atLow)
            << mode;
        EXPECT_EQ(EnableOnQualityLevel::Holds(c.mode, QualityLevel::Medium, QualityLevel::Medium), c.atMedium)
            << mode;
        EXPECT_EQ(EnableOnQualityLevel::Holds(c.mode, QualityLevel::High, QualityLevel::Medium), c.atHigh)
            << mode;
    }

    // A live one follows the level through its events.
    Start();
    Step();
    engine::GameObject& host = runtime_.CreateGameObject("Host");
    engine::GameObject& target = runtime_.CreateGameObject("Target");
    auto& view = host.AddComponent<EnableOnQualityLevel>();
    view.objectToEnable = engine::Ref<engine::GameObject>(&target);
    // The reference level and the mode are set before Init. With Medium as the limit, the current
    // Medium keeps the target on, High turns it off and Low turns it on again.
    view.level = QualityLevel::Medium;
    view.levelMode = EnableOnQualityLevel::Mode::EqualsOrLower;
    view.Init(game_->contexts);
    EXPECT_TRUE(target.activeSelf());
    meta().ReplaceQualityLevel(QualityLevel::High);
    Step();
    EXPECT_FALSE(target.activeSelf());
    meta().ReplaceQualityLevel(QualityLevel::Low);
    Step();
    EXPECT_TRUE(target.activeSelf());
}

TEST_F(QualityViewsTest, ManualSelectionEnablerShowsItsTargetOnlyWhenTheConfigAllows) {
    for (const bool manual : {true, false}) {
        config_.enableManualProfileSelection = manual;
        engine::GameObject& host = runtime_.CreateGameObject("Host");
        engine::GameObject& target = runtime_.CreateGameObject("Target");
        // The target starts in the opposite state, so the check passes only if Init itself sets
        // it, to on as well as to off. This view needs the config alone, which is why no game is
        // started.
        target.SetActive(!manual);
        auto& view = host.AddComponent<ManualQualityProfileSelectionEnabler>();
        view.objectToEnable = engine::Ref<engine::GameObject>(&target);
        view.Init(config_);
        EXPECT_EQ(target.activeSelf(), manual);
    }
}

TEST_F(QualityViewsTest, TheCameraChooserTagsTheCameraOfTheLevelAsMain) {
    Start();
    Step(); // Medium
    engine::GameObject& cameraObject = runtime_.CreateGameObject("LowCamera");
    cameraObject.AddComponent<engine::Camera>();
    auto& chooser = cameraObject.AddComponent<QualityCameraChooser>();
    // The chooser serves Low while the game runs at Medium, so Init must switch the camera off and
    // take the main tag from it without waiting for an event.
    chooser.levels = {QualityLevel::Low};
    chooser.Init(game_->contexts);
    EXPECT_FALSE(cameraObject.activeSelf());
    EXPECT_EQ(cameraObject.tag(), "Disabled");
    // The camera object is inactive at this point, so the chooser has to receive the level's event
    // in that state to switch itself back on.
    meta().ReplaceQualityLevel(QualityLevel::Low);
    Step();
    EXPECT_TRUE(cameraObject.activeSelf());
    EXPECT_EQ(cameraObject.tag(), "MainCamera");
}

} // namespace
} // namespace Ostrel
