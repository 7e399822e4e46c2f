/*
 * Checks how stored audio settings become mixer levels, and how game results and attack requests
 * become one-shot sounds. Settings reach the meta context from the device store as the systems
 * start and run their first step, and a channel changed later goes to the mixer and back to the
 * store in the next step. The fixture's tests therefore call StartSystems and then VariableStep
 * before they look at a result. A second StartSystems in the same test shows what was really
 * stored.
 */
#include "Sources/Features/Audio/Systems/CoreAudioSystems.h"
#include "Tests/Sources/Features/Audio/AudioFeatureWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace Ostrel {
namespace {

using Kind = engine::RecordingAudioOutput::Kind;

TEST(ChannelDecibels, LinearInDecibelsClampedAndSilentWhenOff) {
    struct Case {
        bool enabled;
        float volume;
        float decibels;
    };
    // An enabled channel gets 80 * volume - 80 decibels with the volume clamped to 0 to 1, so 0.7
    // gives 56 - 80 = -24 and 1.5 counts as 1. Switched off, it is -80 at any volume. A volume
    // that is not a number counts as full.
    const Case cases[] = {
        {true, 1.0f, 0.0f},    {true, 0.7f, -24.0f},  {true, 0.5f, -40.0f},
        {true, 0.0f, -80.0f},  {true, 1.5f, 0.0f},    {true, -0.2f, -80.0f},
        {false, 0.7f, -80.0f}, {false, 1.0f, -80.0f}, {true, std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ChannelDecibels(c.enabled, c.volume), c.decibels, 1e-4f) << c.enabled << " " << c.volume;
}

class AudioSystemsTest : public ::testing::Test, protected Testing::AudioFeatureWorld {};

TEST_F(AudioSystemsTest, AFreshInstallHasBothChannelsOnAtFullVolume) {
    StartSystems();
    VariableStep();
    MetaContext& meta = contexts.meta();
    EXPECT_TRUE(meta.isMusicEnabled());
    EXPECT_TRUE(meta.isSoundEffectsEnabled());
    EXPECT_FLOAT_EQ(meta.musicVolume().value, 1.0f);
    EXPECT_FLOAT_EQ(meta.soundEffectsVolume().value, 1.0f);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), 0.0f);
}

TEST_F(AudioSystemsTest, StoredMusicOffAtPointSevenIsSilentUntilSwitchedOnThenMinusTwentyFour) {
    storage.SetBool("osl.music", false);
    storage.SetFloat("osl.musicVolume", 0.7f);
    storage.SetFloat("osl.sfxVolume", 1.5f);
    StartSystems();
    VariableStep();
    EXPECT_FALSE(contexts.meta().isMusicEnabled());
    EXPECT_FLOAT_EQ(contexts.meta().musicVolume().value, 0.7f);
    // Switching off does not touch the volume: 0.7 stays in the context while the mixer gets -80.
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(contexts.meta().soundEffectsVolume().value, 1.5f)
        << "stored volumes are taken as they are";
    // The 1.5 is clamped only when decibels are computed, so the mixer does not go above 0.
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), 0.0f);

    contexts.meta().isMusicEnabled(true);
    contexts.meta().ReplaceMusicVolume(0.7f);
    VariableStep();
    EXPECT_NEAR(Decibels("MusicVolume"), -24.0f, 1e-4f);
    // The fallback is false, so a true can only come from the store.
    EXPECT_TRUE(storage.GetBool("osl.music", false));
}

TEST_F(AudioSystemsTest, AStoredVolumeThatIsNoNumberReadsAsOne) {
    storage.SetFloat("osl.musicVolume", std::numeric_limits<float>::quiet_NaN());
    // Infinity is replaced by 1 as well, unlike a finite value out of range such as 1.5, which is
    // kept.
    storage.SetFloat("osl.sfxVolume", std::numeric_limits<float>::infinity());
    StartSystems();
    VariableStep();
    EXPECT_FLOAT_EQ(contexts.meta().musicVolume().value, 1.0f);
    EXPECT_FLOAT_EQ(contexts.meta().soundEffectsVolume().value, 1.0f);
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), 0.0f);
}

TEST_F(AudioSystemsTest, AChangedChannelIsStoredAndReadBackByTheNextStart) {
    StartSystems();
    VariableStep();
    contexts.meta().isSoundEffectsEnabled(false);
    contexts.meta().ReplaceSoundEffectsVolume(0.25f);
    VariableStep();
    EXPECT_FALSE(storage.GetBool("osl.sfx", true));
    EXPECT_FLOAT_EQ(storage.GetFloat("osl.sfxVolume", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), -80.0f);

    // Context and mixer are set to the wrong state, with no step that could store it. The silent
    // channel after the restart can then only come from the stored settings.
    contexts.meta().isSoundEffectsEnabled(true);
    rig.device.mixer().SetFloat("SfxVolume", 0.0f);
    StartSystems();
    VariableStep();
    EXPECT_FALSE(contexts.meta().isSoundEffectsEnabled());
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), -80.0f);
}

TEST_F(AudioSystemsTest, OnlySuccessAndFailurePlayAResultSound) {
    struct Case {
        GameResult result;
        const engine::AudioClip* expected;
    };
    const Case cases[] = {{GameResult::Success, &win},
                          {GameResult::Failure, &lose},
                          {GameResult::Restart, nullptr},
                          {GameResult::PlayerExit, nullptr},
                          {GameResult::None, nullptr}};
    StartSystems();
    VariableStep();
    for (const Case& c : cases) {
        // The recording keeps growing, so it is emptied for each row and the count below covers
        // one result.
        rig.output->Clear();
        contexts.meta().ReplaceGameResult(c.result);
        VariableStep();
        const auto oneShots = rig.output->Of(Kind::OneShot);
        if (c.expected == nullptr) {
            EXPECT_TRUE(oneShots.empty()) << static_cast<int>(c.result);
        } else {
            ASSERT_EQ(oneShots.size(), 1U) << static_cast<int>(c.result);
            EXPECT_EQ(oneShots[0].clip, c.expected);
            EXPECT_EQ(oneShots[0].group, engine::AudioGroup::Sfx);
        }
    }
}

TEST_F(AudioSystemsTest, TwoUltimateRequestsInOneStepPlayTheSoundOnce) {
    StartSystems();
    VariableStep();
    contexts.game().CreateEntity()->isUltimateAttackRequest(true);
    contexts.game().CreateEntity()->isUltimateAttackRequest(true);
    VariableStep();
    const auto oneShots = rig.output->Of(Kind::OneShot);
    // The requests sit on two entities, but the sound belongs to the step and not to each request,
    // so the recording holds one entry.
    ASSERT_EQ(oneShots.size(), 1U);
    EXPECT_EQ(oneShots[0].clip, &ultimate);
}

} // namespace
} // namespace Ostrel
