/*
 * Runs the built runner headless with scripted input and judges the audio by the lines it prints.
 * Each test prepares a temporary data folder in which the first tutorial counts as done, then
 * passes that folder to the runner. The slider test starts the runner twice on one folder, so the
 * second run sees the settings the first one left.
 */
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Script(const std::string& name) {
    return std::string(OSTREL_FIXTURES_DIR) + "/Scripts/" + name;
}

// A data folder past the first level's tutorial, so Play leads to the main
// menu and stays there.
void SkipFirstTutorial(const engine::test::TemporaryFolder& data) {
    engine::DeviceKeyValueStore store(data.path(), {});
    store.SetInt("osl.tutorial.RandomUnitButtonTutorial", 1);
    // The flush has to succeed before the runner starts, since the runner reads the folder from
    // its own process. ASSERT_TRUE needs a function returning void, hence no result here.
    ASSERT_TRUE(store.Flush());
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // Stepping on by one character also counts overlapping matches: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(RunnerAudioScript, MenuMusicFadesOutInGameplayAndASuccessPlaysTheWinSound) {
    engine::test::TemporaryFolder data;
    SkipFirstTutorial(data);
    const ostrel_app::test::RunResult run = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 14 --script " + Script("LevelMusicAndWin.script") + " --data-dir " +
        data.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    // Fresh settings: both channels on at 0 dB; the music plays once and is stopped once.
    EXPECT_NE(run.output.find("MusicVolume set to 0 dB"), std::string::npos) << run.output;
    EXPECT_EQ(Count(run.output, "play Configs/Audio/Clips/Music"), 1U) << run.output;
    EXPECT_EQ(Count(run.output, "stop Configs/Audio/Clips/Music"), 1U) << run.output;
}

TEST(RunnerAudioScript, MusicSliderDraggedToItsMinimumStartsTheNextRunMuted) {
    engine::test::TemporaryFolder data;
    SkipFirstTutorial(data);
    const std::string dataDir = " --data-dir " + data.path().string();
    const ostrel_app::test::RunResult off = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 12 --script " + Script("MusicSliderOff.script") + dataDir);
    ASSERT_EQ(off.exitCode, 0) << off.output;
    EXPECT_EQ(off.output.find("[error]"), std::string::npos) << off.output;

    // No script this time: the muted music must come from the data folder alone.
    const ostrel_app::test::RunResult next =
        ostrel_app::test::RunRunner("--headless --fast --seconds 2" + dataDir);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("MusicVolume set to -80 dB"), std::string::npos) << next.output;
    // The default 0 dB must not appear even briefly before the stored level, while the untouched
    // effects channel still starts at 0 dB.
    EXPECT_EQ(next.output.find("MusicVolume set to 0 dB"), std::string::npos) << next.output;
    EXPECT_NE(next.output.find("SfxVolume set to 0 dB"), std::string::npos) << next.output;
}

} // namespace
