/*
 * Tests the mixer, the audio device and clip validation without playing any sound. The device
 * sends its commands to a RecordingAudioOutput, and the tests read the recorded commands back,
 * often calling Clear first so that only the later ones count. The gain that reaches the output is
 * the voice's own volume times the gain of its group, which the mixer derives from a parameter in
 * decibels. Voices are addressed by ids that go stale once the voice stops.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace engine {
namespace {

using Kind = RecordingAudioOutput::Kind;

// The gain is 10 to the power of decibels / 20: -20 gives 0.1, and -6 gives 10^-0.3, about
// 0.501187.
TEST(AudioMixer, GroupGainsFollowTheExposedParametersInDecibels) {
    struct Case {
        float decibels;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f}, {-6.0f, 0.501187f}, {-20.0f, 0.1f}, {-40.0f, 0.01f}, {-80.0f, 0.0001f}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.decibels));
        EXPECT_NEAR(mixer.Gain(AudioGroup::Music), c.gain, 1e-6f) << c.decibels;
        EXPECT_FLOAT_EQ(mixer.Gain(AudioGroup::Sfx), 1.0f) << "the other group keeps its level";
        // Starts at a value that no case uses, so a GetFloat that wrote nothing would be noticed.
        float read = 1.0f;
        ASSERT_TRUE(mixer.GetFloat("MusicVolume", read));
        EXPECT_FLOAT_EQ(read, c.decibels);
    }
}

TEST(AudioMixer, UnknownParametersAndValuesThatAreNoNumberAreRefused) {
    AudioMixer mixer;
    int changes = 0;
    mixer.SetOnChanged([&changes](std::string_view, float) { ++changes; });
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", -10.0f));
    EXPECT_FALSE(mixer.SetFloat("SfxVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(mixer.SetFloat("SfxVolume", std::numeric_limits<float>::infinity()));
    float read = 5.0f;
    EXPECT_FALSE(mixer.GetFloat("MasterVolume", read));
    EXPECT_TRUE(mixer.GetFloat("SfxVolume", read));
    EXPECT_FLOAT_EQ(read, 0.0f);
    // A refused value must not notify the listener either, and the parameter read above is still
    // at its 0 dB start.
    EXPECT_EQ(changes, 0);
}

class AudioDeviceTest : public ::testing::Test {
protected:
    AudioDeviceTest() { clip_.length = 1.0f; }

    // Shared with the device, so the test can look at the recording while the device uses it. It
    // is declared first because device_ is built from it.
    std::shared_ptr<RecordingAudioOutput> output_ = std::make_shared<RecordingAudioOutput>();
    AudioDevice device_{output_, nullptr};
    AudioClip clip_;
};

TEST_F(AudioDeviceTest, LiveVoicesAreRegainedWhenTheirGroupsParameterChanges) {
    const VoiceId music = device_.Start(clip_, 0.5f, 1.0f, true, AudioGroup::Music);
    const VoiceId effect = device_.Start(clip_, 1.0f, 1.0f, false, AudioGroup::Sfx);
    const VoiceId stopped = device_.Start(clip_, 1.0f, 1.0f, false, AudioGroup::Music);
    device_.Stop(stopped);
    output_->Clear();

    // At -20 dB the group gain is 0.1, so the music voice started at 0.5 must be sent 0.05. The
    // effect voice gets a gain command too, though its group did not change.
    device_.mixer().SetFloat("MusicVolume", -20.0f);
    const auto gains = output_->Of(Kind::Gain);
    ASSERT_EQ(gains.size(), 2U) << "each live voice once, the stopped one not";
    for (const auto& gain : gains) {
        if (gain.voice == music)
            EXPECT_NEAR(gain.gain, 0.05f, 1e-6f);
        else
            EXPECT_EQ(gain.voice, effect);
    }

    // A one-shot has no voice to adjust later, so the group gain must already be in the command:
    // 0.5 * 0.1.
    device_.PlayOneShot(clip_, 0.5f, AudioGroup::Music);
    ASSERT_EQ(output_->Of(Kind::OneShot).size(), 1U);
    EXPECT_NEAR(output_->Of(Kind::OneShot)[0].gain, 0.05f, 1e-6f);
}

// An id must identify one start of a voice, not just its slot. Otherwise code that kept an old id
// could mute or stop a sound started later by someone else.
TEST_F(AudioDeviceTest, AStoppedVoicesIdNeverReachesTheVoiceThatReusesItsSlot) {
    const VoiceId first = device_.Start(clip_, 1.0f, 1.0f, false, AudioGroup::Sfx);
    device_.Stop(first);
    const VoiceId second = device_.Start(clip_, 1.0f, 1.0f, false, AudioGroup::Sfx);
    EXPECT_NE(first, second);
    EXPECT_FALSE(device_.IsLive(first));
    output_->Clear();

    device_.SetVolume(first, 0.0f);
    device_.Stop(first);
    // Zero is never a live voice, so it can stand for "no voice" and stopping it does nothing.
    device_.Stop(0);
    EXPECT_TRUE(output_->played().empty()) << "nothing reaches the output for a stale or zero id";
    EXPECT_TRUE(device_.IsLive(second));
    EXPECT_EQ(device_.LiveVoices(), 1);
}

// Both NaN at the start and -1 in a later SetVolume must arrive as gain 0, so no invalid number
// reaches the output.
TEST_F(AudioDeviceTest, AVolumeThatIsNoNumberOrNegativePlaysSilent) {
    const VoiceId voice =
        device_.Start(clip_, std::numeric_limits<float>::quiet_NaN(), 1.0f, false, AudioGroup::Sfx);
    device_.SetVolume(voice, -1.0f);
    for (const auto& played : output_->played())
        EXPECT_FLOAT_EQ(played.gain, 0.0f);
}

TEST_F(AudioDeviceTest, AClipsLengthComesFromItsFileAndABrokenFileIsLoggedOnce) {
    auto sink = std::make_shared<RecordingLogSink>();
    Log log;
    log.AddSink(sink);
    AudioDevice device(output_, &log, OSTREL_CONTENT_DIR);
    AudioClip music;
    music.file = "Configs/Audio/Clips/Music.wav";
    EXPECT_NEAR(device.ClipLength(music), 4.0f, 0.001f);
    AudioClip missing;
    missing.file = "Configs/Audio/Clips/Missing.wav";
    // This length must be ignored: once a clip names a file, only the file counts, and one that
    // cannot be read gives 0 instead of 3.
    missing.length = 3.0f;
    EXPECT_FLOAT_EQ(device.ClipLength(missing), 0.0f);
    // Asking again gives 0 again but adds no second log record, so a clip queried often does not
    // flood the log.
    EXPECT_FLOAT_EQ(device.ClipLength(missing), 0.0f);
    EXPECT_EQ(sink->records().size(), 1U);
    EXPECT_FLOAT_EQ(device.ClipLength(clip_), 1.0f) << "a clip without a file keeps its own length";
}

TEST(AudioClip, AFileOutsideTheContentOrABadLengthIsRefused) {
    struct Case {
        const char* file;
        float length;
        bool valid;
    };
    // Validate returns an empty result for a good clip. A file must be a relative path with
    // forward slashes that stays inside the content folder, and a length must be a number that is
    // not negative. Zero is accepted in the first row, where the file supplies the length.
    const Case cases[] = {{"Configs/Audio/Clips/Music.wav", 0.0f, true},
                          {"", 2.5f, true},
                          {"/etc/passwd", 0.0f, false},
                          {"../secret.wav", 0.0f, false},
                          {"Clips\\Music.wav", 0.0f, false},
                          {"", -1.0f, false},
                          {"", std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        AudioClip clip;
        clip.file = c.file;
        clip.length = c.length;
        EXPECT_EQ(clip.Validate().empty(), c.valid) << c.file << " " << c.length;
    }
}

} // namespace
} // namespace engine
