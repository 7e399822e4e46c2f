/*
 * Checks the on-screen debug overlay from its stored settings to the labels it draws. The message
 * list and the clock are static and shared by the whole process, while the enabled flag and the
 * scale live in a key-value store that the console commands write and the overlay reads. The
 * fixture therefore resets the static part around each test and keeps the store in memory.
 * Messages arrive by a direct call or from the engine's log.
 */
#include "Sources/Features/Debug/SelvicDebug.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Sources/Features/Debug/SelvicDebugConsoleCommands.h"
#include "Sources/Features/Debug/SelvicDebugInstaller.h"

#include <gtest/gtest.h>

#include <limits>

namespace Ostrel {
namespace {

class SelvicDebugTest : public ::testing::Test {
protected:
    SelvicDebugTest() {
        // Messages left by an earlier test in the same process would otherwise show up here. The
        // fixed clock makes each message start with [21:04:05].
        SelvicDebug::ClearMessages();
        SelvicDebug::SetClock(engine::LocalClock{[this] { return now_; }});
    }
    ~SelvicDebugTest() override {
        SelvicDebug::ClearMessages();
        // The clock installed by the constructor captures this fixture, so it has to be replaced
        // before the fixture is gone.
        SelvicDebug::SetClock(engine::LocalClock{});
    }

    engine::DateTime now_ = engine::DateTime::FromParts(2025, 1, 2, 21, 4, 5);
    engine::Runtime runtime_;
    engine::DeviceKeyValueStore store_{"memory",
                                       {.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(),
                                        .log = &runtime_.log(),
                                        .lockFolder = false}};
    engine::Console console_;
    // Declared after the store and the console it works on, so it is built after both and
    // destroyed before them.
    SelvicDebugConsoleCommands commands_{store_, console_};
};

TEST_F(SelvicDebugTest, SettingsReadTheirDefaultsAndOnlyOneMeansShown) {
    // Nothing has been stored yet: the overlay is on and the scale is 1 by default. A stored 2 is
    // not treated as on.
    EXPECT_TRUE(SelvicDebug::Enabled(store_));
    EXPECT_EQ(SelvicDebug::Scale(store_), 1.0f);
    store_.SetInt(SelvicDebug::DebugEnableKey, 2);
    EXPECT_FALSE(SelvicDebug::Enabled(store_));
    for (const float stored :
         {0.0f, -3.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // Values that cannot scale a font, whether zero, negative, infinite or not a number, are
        // read as 1 even though the store holds them.
        store_.SetFloat(SelvicDebug::DebugScaleKey, stored);
        EXPECT_EQ(SelvicDebug::Scale(store_), 1.0f) << stored;
    }
}

TEST_F(SelvicDebugTest, SevenMessagesLeaveTheFiveNewestNewestFirst) {
    // Seven go in and five remain: 1 and 2 are dropped, and the list runs from 7 down to 3.
    for (int i = 1; i <= 7; ++i) {
        SelvicDebug::LogMessage("message " + std::to_string(i));
    }
    EXPECT_EQ(
        SelvicDebug::Messages(),
        (std::vector<std::string>{"[21:04:05] message 7", "[21:04:05] message 6", "[21:04:05] message 5",
                                  "[21:04:05] message 4", "[21:04:05] message 3"}));
}

TEST_F(SelvicDebugTest, TheCommandsChangeTheStoredSettings) {
    SelvicDebug::LogMessage("kept");
    ASSERT_TRUE(console_.Execute("DebugEnable").ok);
    // Enabling leaves existing messages alone, whereas disabling below also empties the list.
    EXPECT_EQ(SelvicDebug::Messages().size(), 1U);
    ASSERT_TRUE(console_.Execute("DebugDisable").ok);
    EXPECT_EQ(store_.GetInt(SelvicDebug::DebugEnableKey), 0);
    EXPECT_TRUE(SelvicDebug::Messages().empty());
    ASSERT_TRUE(console_.Execute("DebugEnable").ok);
    EXPECT_EQ(store_.GetInt(SelvicDebug::DebugEnableKey), 1);
    SelvicDebug::LogMessage("cleared");
    ASSERT_TRUE(console_.Execute("DebugClear").ok);
    EXPECT_TRUE(SelvicDebug::Messages().empty());

    ASSERT_TRUE(console_.Execute("DebugSetScale 2.5").ok);
    EXPECT_EQ(SelvicDebug::Scale(store_), 2.5f);
    // Each refused command must report failure and leave the 2.5 from before. This check sits in
    // the command, apart from the fallback to 1 used when reading.
    for (const char* refused : {"DebugSetScale 0", "DebugSetScale -1", "DebugSetScale inf",
                                "DebugSetScale nan", "DebugSetScale big"}) {
        EXPECT_FALSE(console_.Execute(refused).ok) << refused;
    }
    EXPECT_EQ(SelvicDebug::Scale(store_), 2.5f);
    // The commands change the store in memory and leave the saving to someone else.
    EXPECT_TRUE(store_.IsDirty());
}

TEST_F(SelvicDebugTest, TheFontSizeFollowsTheScreensDpiAndTheScale) {
    // These results fit dpi / 8 times the scale: 160 / 8 = 20, and 20 * 1.5 = 30. A dpi of 60 is
    // raised to 72 first, giving 72 / 8 = 9 rather than 7.
    EXPECT_EQ(SelvicDebug::FontSize(160.0f, 1.0f), 20);
    EXPECT_EQ(SelvicDebug::FontSize(60.0f, 1.0f), 9); // at least 72 dpi
    EXPECT_EQ(SelvicDebug::FontSize(160.0f, 1.5f), 30);
}

TEST_F(SelvicDebugTest, TheComponentDrawsWhileShownAndHearsTheEnginesWarnings) {
    engine::gui::Gui gui(runtime_);
    engine::Screen screen(800, 600, 160.0f);
    SelvicDebug& overlay = runtime_.CreateGameObject("SelvicDebug").AddComponent<SelvicDebug>();
    overlay.Init(gui, store_, &screen);
    runtime_.log().Warning("Somewhere", "a warning");
    // Logged to show the filter: were it taken up, its text would appear in the first label
    // checked below.
    runtime_.log().Info("Somewhere", "not shown");
    runtime_.Step(0.1f);

    const auto& elements = gui.lastPass().elements;
    // Two labels make up the overlay, a white one at x 0.5 and a black one at x 0, so the pair is
    // offset by half a pixel. The font size of 20 comes from the screen's 160 dpi at scale 1.
    ASSERT_EQ(elements.size(), 2U);
    EXPECT_EQ(elements[0].text, "[21:04:05] warning Somewhere: a warning\n");
    EXPECT_EQ(elements[0].color, glm::vec4(1.0f));
    EXPECT_EQ(elements[1].color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(elements[0].rect->x, 0.5f);
    EXPECT_EQ(elements[1].rect->x, 0.0f);
    EXPECT_EQ(elements[1].rect->width, 800.0f);
    EXPECT_EQ(elements[0].fontSize, 20);
    EXPECT_EQ(gui.skin().label.fontSize, 0); // put back

    // The command and the overlay meet only in store_, so the change shows at the next step
    // without any call to the overlay.
    ASSERT_TRUE(console_.Execute("DebugDisable").ok);
    runtime_.Step(0.1f);
    EXPECT_TRUE(gui.lastPass().elements.empty());
}

TEST(SelvicDebugInstaller, TheCommandsExistFromTheContainersStart) {
    engine::Runtime runtime;
    engine::DeviceKeyValueStore store("memory",
                                      {.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(),
                                       .log = &runtime.log(),
                                       .lockFolder = false});
    engine::Console console;
    auto container = engine::DiContainer::Create("boot");
    container->Bind<engine::Console>().FromInstance(console);
    container->Bind<engine::DeviceKeyValueStore>().FromInstance(store);
    SelvicDebugInstaller installer;
    container->Install(installer);
    // Nothing asks the container for the commands, so building it must be enough to create and
    // register them. The container is declared after the console and the store, and so is
    // destroyed before them.
    container->Build();
    for (const char* command : {"DebugEnable", "DebugDisable", "DebugClear", "DebugSetScale"}) {
        EXPECT_TRUE(console.Has(command)) << command;
    }
}

} // namespace
} // namespace Ostrel
