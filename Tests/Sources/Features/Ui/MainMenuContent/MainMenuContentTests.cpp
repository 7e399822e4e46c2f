/*
 * Runs the whole game host on the real content with a temporary data folder and checks what the
 * settings window and the main menu show. ContentRun steps the game to its title screen; a test
 * then replaces the game state, moves a widget or a scripted finger, steps some frames and reads
 * labels, entities and the log. Progress passes from one run to the next only through the data
 * folder. A test that needs earlier progress therefore ends a run, or writes and flushes the
 * key-value store, before it starts the next run on the same folder.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiPointerDriver.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Sources/Features/Ui/Widgets/SwitchWidget.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One run of the game from the real content on a data folder of the test.
class ContentRun {
public:
    explicit ContentRun(const std::filesystem::path& dataFolder,
                        std::shared_ptr<engine::IInputDevice> device = nullptr) {
        // Added before the host is created, so that messages from the start-up are recorded too.
        runtime.log().AddSink(log);
        host.emplace(runtime, GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR,
                                              .dataFolder = dataFolder,
                                              .contexts = &contexts,
                                              .inputDevice = std::move(device),
                                              .seed = 3});
        host->Start();
        // The state is asked for only once it exists. The loop gives up after 10 seconds of
        // runtime time, about 600 steps at time scale 1, and reports nothing, so a start that
        // hangs shows up in the checks of the test.
        while ((!contexts.meta().hasGameState() ||
                contexts.meta().gameState().current != GameState::TitleScreen) &&
               runtime.time().time() < 10.0)
            runtime.Step(kFrame);
    }
    // The host hears of the quit while the runtime and the contexts are still alive. The members
    // then go in reverse order of declaration, the host first.
    ~ContentRun() { host->NotifyApplicationQuit(); }
    // The host was given this object's runtime and the address of its contexts; a copy would be
    // tied to the members of the original.
    ContentRun(const ContentRun&) = delete;
    ContentRun& operator=(const ContentRun&) = delete;

    // A missing object or label gives a marker text with the path instead of a null access, so a
    // failed comparison prints what was not found.
    std::string Text(const std::string& path) {
        engine::GameObject* object = engine::FindObjectByPath(runtime, path);
        auto* label = object != nullptr ? object->GetComponent<Common::UiTextLabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label at " + path + ">";
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Step(kFrame);
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> log = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    // Optional because it can be built only after the log sink is in place, in the constructor's
    // body. It stays the last member so that it is destroyed before what it uses.
    std::optional<GameHost> host;
};

constexpr const char* kHapticLabel = "MainCanvas/SettingsWindow/Panel/Haptics/Label";

TEST(HapticSettingsContent, TheSwitchShowsOffAfterARestartOnTheSameData) {
    engine::test::TemporaryFolder data;
    {
        // The inner scope ends this run, including its quit notice, before the second one opens
        // the same folder.
        ContentRun first(data.path());
        ASSERT_EQ(first.contexts.meta().gameState().current, GameState::TitleScreen);
        EXPECT_EQ(first.Text(kHapticLabel), "ON");
        engine::GameObject* haptics =
            engine::FindObjectByPath(first.runtime, "MainCanvas/SettingsWindow/Panel/Haptics");
        ASSERT_NE(haptics, nullptr);
        // Moves the switch directly, without a pointer; the frames after it give the change time
        // to reach the label.
        haptics->GetComponent<SwitchWidget>()->Move(+1);
        first.Frames(3);
        EXPECT_FALSE(first.contexts.meta().isHapticEnabled());
        EXPECT_EQ(first.Text(kHapticLabel), "OFF");
    }
    ContentRun second(data.path());
    EXPECT_FALSE(second.contexts.meta().isHapticEnabled());
    EXPECT_EQ(second.Text(kHapticLabel), "OFF");
}

TEST(SettingsContent, TheLanguageSwitchAndTheCreditsAreFilled) {
    engine::test::TemporaryFolder data;
    ContentRun run(data.path());
    const std::string language = run.Text("MainCanvas/SettingsWindow/Panel/Language/Label");
    EXPECT_FALSE(language.empty());
    // The marker for a missing label is not empty, so the check above would pass on it; this one
    // does not.
    EXPECT_EQ(language.find("<no label"), std::string::npos) << language;
    const std::string credits = run.Text("MainCanvas/SettingsWindow/Panel/Credits");
    // A backward search limited to position 0 matches at the very start or not at all, which makes
    // this a prefix check.
    EXPECT_EQ(credits.rfind("OSTREL\n", 0), 0U) << credits;
    EXPECT_NE(credits.find("Thank you for playing!\n"), std::string::npos) << credits;
    EXPECT_FALSE(run.log->ContainsFrom(SwitchWidget::kLogSource, ""));
}

TEST(MainMenuContent, EnteringTheMainMenuMakesTheMapPanelCurrentAndWidensItsTab) {
    engine::test::TemporaryFolder data;
    ContentRun run(data.path());
    UiContext& ui = run.contexts.ui();
    UiEntity* map = ContextsExtensions::GetPanelEntityWithIndex(ui, 1);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(ContextsExtensions::GetPanelEntityWithIndex(ui, 0), nullptr);
    ASSERT_NE(ContextsExtensions::GetPanelEntityWithIndex(ui, 2), nullptr);
    run.contexts.meta().ReplaceGameState(GameState::MainMenu, GameState::TitleScreen);
    // One second, so that the panel change and the resizing of the tabs are over before the widths
    // are read.
    run.Frames(60);
    EXPECT_EQ(ui.currentPanelEntity(), map);
    float widths[3] = {};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* tab =
            engine::FindObjectByPath(run.runtime, "MainCanvas/MainMenu/TabBar/Tab" + std::to_string(i));
        ASSERT_NE(tab, nullptr) << i;
        widths[i] = tab->GetComponent<engine::RectTransform>()->sizeDelta().x;
    }
    // The three widths add up to 600: the current tab is 100 wider than its neighbours, 500 / 3 =
    // 166.67 against 266.67.
    EXPECT_NEAR(widths[0], 166.67f, 0.01f);
    EXPECT_NEAR(widths[1], 266.67f, 0.01f);
    EXPECT_NEAR(widths[2], 166.67f, 0.01f);
    EXPECT_FALSE(run.log->Contains("", engine::LogLevel::Error));
}

// A finger dragged across the real main menu and tapping a tab, with the
// first level's tutorial done so that the menu stays up. The crew panel's lock by level is
// not part of this test: the panel is locked by hand.
TEST(MainMenuContent, DragsAndATabMoveBetweenPanelsAndALockedOneIsNotReached) {
    engine::test::TemporaryFolder data;
    {
        // Written and flushed in a scope of its own, so the store is closed before the game reads
        // the folder.
        engine::DeviceKeyValueStore store(data.path());
        store.SetInt("osl.tutorial.RandomUnitButtonTutorial", 1);
        ASSERT_TRUE(store.Flush());
    }
    auto finger = std::make_shared<engine::VirtualInputDevice>();
    ContentRun run(data.path(), finger);
    UiContext& ui = run.contexts.ui();
    run.contexts.meta().ReplaceGameState(GameState::MainMenu, GameState::TitleScreen);
    run.Frames(60);
    UiEntity* crew = ContextsExtensions::GetPanelEntityWithIndex(ui, 2);
    ASSERT_NE(crew, nullptr);
    // Set after the menu has been entered, because entering it is when the lock by level is
    // judged.
    crew->isPanelLocked(true);
    // One finger at a fixed height: 30 even moves with a frame after each, so 200 pixels arrive as
    // about 6.7 per frame, then half a second for the panels to settle.
    const auto drag = [&](float from, float to) {
        finger->TouchDown(0, {from, 900.0f});
        run.Frames(1);
        for (int i = 1; i <= 30; ++i) {
            finger->TouchMove(0, {from + (to - from) * static_cast<float>(i) / 30.0f, 900.0f});
            run.Frames(1);
        }
        finger->TouchUp(0, {to, 900.0f});
        run.Frames(30);
    };
    // Leftwards, towards panel 2, which is locked.
    drag(700.0f, 500.0f);
    EXPECT_EQ(ui.currentPanelEntity(), ContextsExtensions::GetPanelEntityWithIndex(ui, 1));
    EXPECT_FLOAT_EQ(ui.panelHorizontalScrollPosition().value, 1.0f);
    // Panel 1 would also stay current if the finger had done nothing at all. This message proves
    // that the drag got as far as the lock.
    EXPECT_TRUE(run.log->ContainsFrom("PanelSwipe", "panel 2 is locked: back to 1"));
    EXPECT_FALSE(run.log->ContainsFrom("Panels", "panel 1 -> 2"));

    // Rightwards, towards panel 0, which is free.
    drag(500.0f, 700.0f);
    EXPECT_EQ(ui.currentPanelEntity(), ContextsExtensions::GetPanelEntityWithIndex(ui, 0));

    // A tap on the middle tab, where the bar lays it out with the first tab wide, goes back.
    run.Frames(30);
    finger->TouchDown(0, {590.0f, 110.0f});
    // The press is held for a few frames, so that press and release are seen in separate frames.
    run.Frames(6);
    finger->TouchUp(0, {590.0f, 110.0f});
    run.Frames(30);
    EXPECT_EQ(ui.currentPanelEntity(), ContextsExtensions::GetPanelEntityWithIndex(ui, 1));
    EXPECT_TRUE(run.log->ContainsFrom("Panels", "panel 0 -> 1"));
    EXPECT_FLOAT_EQ(ui.panelHorizontalScrollPosition().value, 1.0f);
    EXPECT_TRUE(run.log->ContainsFrom("Panels", "panel 1 -> 0"));
    EXPECT_FALSE(run.log->Contains("", engine::LogLevel::Error));
}

TEST(MainMenuContent, TheCrewPanelOpensFromTheThirdLevelAndTheCaptainBadgeWaitsForCoins) {
    engine::test::TemporaryFolder data;
    {
        // This run has to be over before the store below edits the same folder.
        ContentRun run(data.path());
        run.contexts.meta().ReplaceGameState(GameState::MainMenu, GameState::TitleScreen);
        run.Frames(30);
        UiEntity* crew = ContextsExtensions::GetPanelEntityWithIndex(run.contexts.ui(), 2);
        ASSERT_NE(crew, nullptr);
        EXPECT_TRUE(crew->isPanelLocked()) << "only the first level is unlocked";
        engine::GameObject* badge =
            engine::FindObjectByPath(run.runtime, "MainCanvas/MainMenu/TabBar/Tab0/Badge");
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->activeSelf()) << "no coins, nothing to buy";
        EXPECT_FALSE(run.log->Contains("", engine::LogLevel::Error));
    }
    {
        engine::DeviceKeyValueStore store(data.path());
        // The level is stored as an index from zero, so 2 stands for the third level.
        store.SetInt("osl.zoneList.Default.maxUnlockedLevel", 2);
        ASSERT_TRUE(store.Flush());
    }
    ContentRun run(data.path());
    run.contexts.meta().ReplaceGameState(GameState::MainMenu, GameState::TitleScreen);
    run.Frames(30);
    UiEntity* crew = ContextsExtensions::GetPanelEntityWithIndex(run.contexts.ui(), 2);
    ASSERT_NE(crew, nullptr);
    EXPECT_FALSE(crew->isPanelLocked());
}

} // namespace
} // namespace Ostrel
