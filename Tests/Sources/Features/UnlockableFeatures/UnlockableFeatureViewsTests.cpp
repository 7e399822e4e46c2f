/*
 * Drives the unlock popup, the two lock-dependent views and the tooltip in a small UI world, with
 * no real content loaded. Tests move progress, load a zone or enter a game state, then run frames
 * so that the resulting events reach the listening views. The popup and the views read the same
 * feature service, which answers from the progress entity the fixture edits. Progress has to be
 * set before the state is entered, because it is the event that makes a view look again.
 */
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"
#include "Sources/Features/UnlockableFeatures/Views/UnlockableFeatureViews.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

// One zone of four levels; Merge opens at level 2.
class UnlockViewsTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    UnlockViewsTest() {
        zone_ = std::make_shared<ZoneConfig>();
        for (int l = 0; l < 4; ++l)
            zone_->levels.push_back(std::make_shared<LevelConfig>());
        track_->zones.push_back(zone_);
        // Must be filled before Init hands it to the service. The 2 is a level number, while the
        // helpers below count levels from 0.
        config_.features = {{UnlockableFeatureType::Merge, 2, "", "Merge", ""}};
        features_.Init(config_);
        progress_ = contexts.meta().CreateEntity();
        progress_->AddZoneList(ZoneListType::Default, track_);
        Progress(0);
        Frames(1); // the first state's event goes before any view listens
    }

    // Takes a zero-based index into the four levels, so 0 to 3 are valid. Progress(1) means level
    // number 2, exactly where Merge opens; Progress(0) is one short of it and Progress(2) one past
    // it.
    void Progress(int levelIndex) {
        progress_->ReplaceMaxUnlockedZone(zone_, 0);
        progress_->ReplaceMaxUnlockedLevel(zone_->levels[static_cast<std::size_t>(levelIndex)], levelIndex);
    }
    void LoadZone() { contexts.meta().ReplaceLoadedZone(zone_, 0, track_); }
    // Through another state, so every step is an entry.
    void Enter(GameState state) {
        // The detour is Gameplay, or PreGameplay when Gameplay itself is the target. It is never
        // MainMenu, so the popup's own state is not entered by accident on the way to another one.
        gameState.SetState(state == GameState::Gameplay ? GameState::PreGameplay : GameState::Gameplay);
        Frames(1);
        gameState.SetState(state);
        Frames(2);
    }
    // The state and the feature are set before Init, and the frames afterwards let the popup
    // settle before a test changes anything.
    FeatureUnlockedPopup& Popup() {
        Window& window = AddWindow("MergeUnlocked");
        auto& popup = window.gameObject().AddComponent<FeatureUnlockedPopup>();
        popup.showAtState = GameState::MainMenu;
        popup.featureType = UnlockableFeatureType::Merge;
        popup.Init(contexts, features_);
        Frames(2);
        return popup;
    }
    template <typename TView>
    engine::CanvasGroup& View() {
        engine::GameObject& object = AddElement("View");
        auto& group = object.AddComponent<engine::CanvasGroup>();
        // Neither 0 nor 1, the two values the views write, so a test can tell an untouched group
        // from one that was shown or hidden.
        group.alpha = 0.5f;
        auto& view = object.AddComponent<TView>();
        view.type = UnlockableFeatureType::Merge;
        view.Init(contexts, features_);
        return group;
    }

    std::shared_ptr<ZoneConfig> zone_;
    std::shared_ptr<ZoneList> track_ = std::make_shared<ZoneList>();
    UnlockableFeaturesConfig config_;
    UnlockableFeatureService features_{contexts};
    MetaEntity* progress_ = nullptr;
};

TEST_F(UnlockViewsTest, ThePopupOpensOnceInItsStateAtExactlyTheUnlockLevel) {
    FeatureUnlockedPopup& popup = Popup();
    const Window& window = *popup.gameObject().GetComponent<Window>();
    struct Step {
        const char* what;
        int progress; // level index: number - 1
        bool loadZone;
        GameState state;
        bool open;
    };
    // The steps build on each other: the same popup goes through all of them and a zone once
    // loaded stays loaded. Each of the first four breaks one condition, and the last meets them
    // all. Since none of the earlier steps may open the popup, its single showing is still unspent
    // when the last one runs.
    const Step steps[] = {
        {"no zone loaded yet", 1, false, GameState::MainMenu, false},
        {"another state", 1, true, GameState::PreGameplay, false},
        {"below the unlock level", 0, true, GameState::MainMenu, false},
        {"past it", 2, true, GameState::MainMenu, false},
        {"exactly at it", 1, true, GameState::MainMenu, true},
    };
    for (const Step& step : steps) {
        Progress(step.progress);
        if (step.loadZone)
            LoadZone();
        Enter(step.state);
        EXPECT_EQ(window.IsOpened(), step.open) << step.what;
    }
    EXPECT_TRUE(popup.shown());
    // Closed by hand first, otherwise the window would still be open from the first showing and
    // the last check could not tell a reopening from that.
    popup.gameObject().GetComponent<Window>()->Close();
    Enter(GameState::PreGameplay);
    Enter(GameState::MainMenu);
    EXPECT_FALSE(window.IsOpened()) << "a second entry does not reopen it";
}

TEST_F(UnlockViewsTest, LockedAndUnlockedViewsShowTheirGroupFromTheFirstEventOn) {
    engine::CanvasGroup& unlockedOnly = View<HideLockedFeatureView>();
    engine::CanvasGroup& lockedOnly = View<ShowLockedFeatureView>();
    Frames(1);
    EXPECT_FLOAT_EQ(unlockedOnly.alpha, 0.5f) << "nothing is applied before an event";
    LoadZone();
    Frames(1);
    EXPECT_FLOAT_EQ(unlockedOnly.alpha, 0.0f);
    EXPECT_FALSE(unlockedOnly.interactable);
    EXPECT_FALSE(unlockedOnly.blocksRaycasts);
    EXPECT_FLOAT_EQ(lockedOnly.alpha, 1.0f);
    EXPECT_TRUE(lockedOnly.interactable);
    // Level index 1 is level number 2, so Merge is now unlocked. The state entry that follows
    // supplies the event on which both views swap their alphas.
    Progress(1);
    Enter(GameState::MainMenu);
    EXPECT_FLOAT_EQ(unlockedOnly.alpha, 1.0f);
    EXPECT_TRUE(unlockedOnly.blocksRaycasts);
    EXPECT_FLOAT_EQ(lockedOnly.alpha, 0.0f);
}

TEST_F(UnlockViewsTest, TheViewsListenersEndWithThem) {
    // Taken before the views exist, so the checks measure only what these two add and remove,
    // whatever else listens in this world.
    const std::size_t before = contexts.meta().GetGroup(MetaMatcher::AnyGameStateListener()).count();
    engine::CanvasGroup& group = View<ShowLockedFeatureView>();
    FeatureUnlockedPopup& popup = Popup();
    EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::AnyGameStateListener()).count(), before + 2);
    runtime.DestroyImmediate(group.gameObject());
    runtime.DestroyImmediate(popup.gameObject());
    EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::AnyGameStateListener()).count(), before);
    EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::AnyLoadedZoneListener()).count(), 0u);
    LoadZone();
    Enter(GameState::MainMenu); // nothing left to call
}

TEST_F(UnlockViewsTest, TheTooltipClosesByItselfAfterFiveSecondsAndOpensAgain) {
    engine::GameObject& object = AddElement("Tooltip");
    auto& label = AddElement("Text", &object).AddComponent<engine::TextLabel>();
    auto& tooltip = object.AddComponent<UnlockedFeatureTooltip>();
    tooltip.Init(tweens.manager());
    Frame();
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 0.0f);
    tooltip.UpdateValue("Merge opens at level 2");
    EXPECT_EQ(label.text(), "Merge opens at level 2");
    // The second round shows that the timer starts afresh after an automatic close. Each round
    // runs 25 + 200 + 30 frames of 0.02 s, which is 5.1 s, and looks at 4.5 s and 5.1 s, on either
    // side of the five-second limit.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tooltip.SwitchOpen();
        Frames(25); // 0.5 s
        EXPECT_TRUE(tooltip.isOpen());
        EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
        Frames(200); // 4.5 s
        EXPECT_TRUE(tooltip.isOpen()) << "still open before 5 s";
        Frames(30); // 5.1 s
        EXPECT_FALSE(tooltip.isOpen());
        // isOpen turns false as soon as closing starts, while the scale still needs these frames
        // to shrink to 0.
        Frames(25);
        EXPECT_FLOAT_EQ(object.transform().localScale().x, 0.0f);
    }
    // A tap while open closes it at once.
    tooltip.SwitchOpen();
    // Only half a second passes, far short of the five, so the close below can come only from the
    // second tap.
    Frames(25);
    tooltip.SwitchOpen();
    EXPECT_FALSE(tooltip.isOpen());
    Frames(25);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 0.0f);
}

} // namespace
} // namespace Ostrel
