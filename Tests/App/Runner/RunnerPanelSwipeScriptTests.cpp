#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The main-menu swipe played through the runner on a data folder past the
// first level's tutorial, once at the first level and once with the third
// unlocked: rightwards to the captain panel, back to the map, then leftwards
// towards the crew panel, which it reaches only when the panel is open.
TEST(RunnerPanelSwipeScript, DragsMoveBetweenThePanels) {
    struct Case {
        int maxUnlockedLevel;
        bool reachesTheCrewPanel;
    };
    for (const Case& c : {Case{0, false}, Case{2, true}}) {
        engine::test::TemporaryFolder data;
        {
            engine::DeviceKeyValueStore store(data.path());
            store.SetInt("osl.tutorial.RandomUnitButtonTutorial", 1);
            store.SetInt("osl.zoneList.Default.maxUnlockedZone", 0);
            store.SetInt("osl.zoneList.Default.maxUnlockedLevel", c.maxUnlockedLevel);
            ASSERT_TRUE(store.Flush());
        }
        const ostrel_app::test::RunResult run = ostrel_app::test::RunRunner(
            "--headless --fast --seconds 20 --seed 7 --data-dir " + data.path().string() + " --script " +
            std::string(OSTREL_FIXTURES_DIR) + "/Scripts/PanelSwipe.script");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Occurrences(run.output, "Panels: panel 1 -> 0"), 1u) << run.output;
        EXPECT_EQ(Occurrences(run.output, "Panels: panel 0 -> 1"), 1u) << run.output;
        // Below the third level the crew panel's lock is the level rule's business (in-process
        // tests lock it by hand and check the drag goes back); here only the open case is judged.
        if (c.reachesTheCrewPanel) {
            EXPECT_EQ(Occurrences(run.output, "Panels: panel 1 -> 2"), 1u) << run.output;
        }
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    }
}

} // namespace
