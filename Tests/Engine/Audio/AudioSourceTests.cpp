/*
 * Drives an AudioSource with a Runtime stepped by hand, so the end of a sound is counted in frames
 * instead of waited for. The source plays through an AudioDevice, which passes its starts, stops,
 * gains and one-shots to a RecordingAudioOutput, where the tests read them back. The runtime owns
 * the source; the fixture keeps a pointer to it, lends it the device and the clip, and runs one
 * frame before a test body begins.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

using Kind = RecordingAudioOutput::Kind;

class AudioSourceTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    AudioSourceTest() {
        clip_.length = 0.42f;
        source_ = &runtime_.CreateGameObject("Source").AddComponent<AudioSource>();
        source_->SetDevice(&device_);
        source_->clip = AssetRef<AudioClip>(&clip_);
        source_->outputGroup = AudioGroup::Music;
        runtime_.Step(kFrame);
    }
    // Frames until the source stops (at most 100).
    int FramesUntilStopped() {
        int frames = 0;
        while (source_->isPlaying() && frames < 100) {
            runtime_.Step(kFrame);
            ++frames;
        }
        return frames;
    }

    // Declared first and so destroyed last: the device and the clip are gone before the runtime
    // frees the source that refers to them.
    Runtime runtime_;
    std::shared_ptr<RecordingAudioOutput> output_ = std::make_shared<RecordingAudioOutput>();
    AudioDevice device_{output_, nullptr};
    AudioClip clip_;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfRealTimeOverItsPitch) {
    struct Case {
        float pitch;
        float timeScale;
        // Length over pitch over 0.1 s, rounded up: 0.42 s takes 5 frames, 0.21 s at pitch 2 takes
        // 3, and 0.84 s at pitch 0.5 takes 9.
        int frames;
    };
    // 0.42 s at 0.1 s a frame; a standing game clock does not hold the sound.
    const Case cases[] = {{1.0f, 1.0f, 5}, {2.0f, 1.0f, 3}, {0.5f, 1.0f, 9}, {1.0f, 0.0f, 5}};
    for (const Case& c : cases) {
        ASSERT_TRUE(runtime_.time().SetTimeScale(c.timeScale));
        source_->SetPitch(c.pitch);
        source_->Play();
        ASSERT_TRUE(source_->isPlaying());
        EXPECT_EQ(FramesUntilStopped(), c.frames) << "pitch " << c.pitch << ", time scale " << c.timeScale;
    }
    const auto starts = output_->Of(Kind::Start);
    const auto stops = output_->Of(Kind::Stop);
    // One start and one stop per case: a sound that runs out by itself still sends its stop to the
    // output.
    ASSERT_EQ(starts.size(), 4U);
    ASSERT_EQ(stops.size(), 4U);
    EXPECT_EQ(starts[0].group, AudioGroup::Music);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndVolumeChangesReachTheVoice) {
    source_->SetLoop(true);
    source_->Play();
    // 100 is the helper's cap, so the loop was still playing after 10 s, far past the clip's 0.42
    // s.
    EXPECT_EQ(FramesUntilStopped(), 100);
    source_->SetVolume(0.25f);
    ASSERT_FALSE(output_->Of(Kind::Gain).empty());
    EXPECT_FLOAT_EQ(output_->Of(Kind::Gain).back().gain, 0.25f);
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(device_.LiveVoices(), 0);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsTheSound) {
    source_->Play();
    // Takes effect within the call: the source has stopped before another frame is stepped.
    source_->gameObject().SetActive(false);
    EXPECT_FALSE(source_->isPlaying());
    source_->gameObject().SetActive(true);
    source_->Play();
    runtime_.Destroy(source_->gameObject());
    // Destroy is deferred, so it takes this frame to free the object and its voice.
    runtime_.Step(kFrame);
    EXPECT_EQ(device_.LiveVoices(), 0);
    // One stop from the deactivation, one from the destruction.
    EXPECT_EQ(output_->Of(Kind::Stop).size(), 2U);
}

TEST_F(AudioSourceTest, NoClipPlaysNothingAndOneShotsOverlapBesideTheVoice) {
    source_->clip = {};
    source_->Play();
    EXPECT_FALSE(source_->isPlaying());
    source_->clip = AssetRef<AudioClip>(&clip_);
    source_->Play();
    source_->SetVolume(0.5f);
    source_->PlayOneShot(clip_, 0.5f);
    source_->PlayOneShot(clip_);
    const auto oneShots = output_->Of(Kind::OneShot);
    ASSERT_EQ(oneShots.size(), 2U);
    // The source's volume scales the shot's own: 0.5 * 0.5 = 0.25, and a shot given no volume
    // plays at 1.0 * 0.5.
    EXPECT_FLOAT_EQ(oneShots[0].gain, 0.25f);
    EXPECT_FLOAT_EQ(oneShots[1].gain, 0.5f);
    EXPECT_TRUE(source_->isPlaying()) << "one-shots leave the source's own sound alone";
}

TEST_F(AudioSourceTest, ASourceThatOutlivesItsDeviceKeepsItsStateAndMakesNoSound) {
    auto output = std::make_shared<RecordingAudioOutput>();
    auto device = std::make_unique<AudioDevice>(output, nullptr);
    source_->SetDevice(device.get());
    source_->Play();
    device.reset();
    source_->SetVolume(0.5f);
    runtime_.Step(kFrame);
    // Only 0.1 s of the clip's 0.42 s has passed, and the source keeps that count without a
    // device.
    EXPECT_TRUE(source_->isPlaying());
    source_->Stop();
    runtime_.Destroy(source_->gameObject());
    runtime_.Step(kFrame);
    EXPECT_EQ(output->played().size(), 1U) << "only the start, made while the device lived";
}

} // namespace
} // namespace engine
