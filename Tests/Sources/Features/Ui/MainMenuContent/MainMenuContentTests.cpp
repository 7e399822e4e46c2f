#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiPointerDriver.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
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
    explicit ContentRun(const std::filesystem::path& dataFolder) {
        runtime.log().AddSink(log);
        host.emplace(runtime, GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR,
                                              .dataFolder = dataFolder,
                                              .contexts = &contexts,
                                              .seed = 3});
        host->Start();
        while ((!contexts.meta().hasGameState() ||
                contexts.meta().gameState().current != GameState::TitleScreen) &&
               runtime.time().time() < 10.0)
            runtime.Step(kFrame);
    }
    ~ContentRun() { host->NotifyApplicationQuit(); }
    ContentRun(const ContentRun&) = delete;
    ContentRun& operator=(const ContentRun&) = delete;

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
    std::optional<GameHost> host;
};

constexpr const char* kHapticLabel = "MainCanvas/SettingsWindow/Panel/Haptics/Label";

TEST(HapticSettingsContent, TheSwitchShowsOffAfterARestartOnTheSameData) {
    engine::test::TemporaryFolder data;
    {
        ContentRun first(data.path());
        ASSERT_EQ(first.contexts.meta().gameState().current, GameState::TitleScreen);
        EXPECT_EQ(first.Text(kHapticLabel), "ON");
        engine::GameObject* haptics =
            engine::FindObjectByPath(first.runtime, "MainCanvas/SettingsWindow/Panel/Haptics");
        ASSERT_NE(haptics, nullptr);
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
    EXPECT_EQ(language.find("<no label"), std::string::npos) << language;
    const std::string credits = run.Text("MainCanvas/SettingsWindow/Panel/Credits");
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
    run.Frames(60);
    EXPECT_EQ(ui.currentPanelEntity(), map);
    float widths[3] = {};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* tab =
            engine::FindObjectByPath(run.runtime, "MainCanvas/MainMenu/TabBar/Tab" + std::to_string(i));
        ASSERT_NE(tab, nullptr) << i;
        widths[i] = tab->GetComponent<engine::RectTransform>()->sizeDelta().x;
    }
    EXPECT_NEAR(widths[0], 166.67f, 0.01f);
    EXPECT_NEAR(widths[1], 266.67f, 0.01f);
    EXPECT_NEAR(widths[2], 166.67f, 0.01f);
    EXPECT_FALSE(run.log->Contains("", engine::LogLevel::Error));
}

TEST(MainMenuContent, TheCrewPanelOpensFromTheThirdLevelAndTheCaptainBadgeWaitsForCoins) {
    engine::test::TemporaryFolder data;
    {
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
