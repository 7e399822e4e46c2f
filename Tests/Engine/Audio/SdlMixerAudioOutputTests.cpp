/*
 * Plays clips from the content folder through a real SDL_mixer output and checks how many channels
 * are busy and how loud each voice is. Sounds go in through the AudioDevice, which owns the
 * output; the tests look at the result through a plain pointer to that same output.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/SdlMixerAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine {
namespace {

// SDL's dummy driver: a real mixer with no sound card.
class SdlMixerAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, since SDL picks its driver when audio is initialised; the 1
        // overrides a value already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        std::unique_ptr<SdlMixerAudioOutput> opened = SdlMixerAudioOutput::Open(OSTREL_CONTENT_DIR, error);
        ASSERT_NE(opened, nullptr) << error;
        // Taken before the move empties the unique_ptr; it stays valid for as long as device_
        // holds the output.
        output_ = opened.get();
        device_ = std::make_unique<AudioDevice>(std::shared_ptr<AudioOutput>(std::move(opened)), nullptr,
                                                OSTREL_CONTENT_DIR);
        music_.file = "Configs/Audio/Clips/Music.wav";
        click_.file = "Configs/Audio/Clips/ButtonClick.wav";
    }

    SdlMixerAudioOutput* output_ = nullptr;
    std::unique_ptr<AudioDevice> device_;
    AudioClip music_;
    AudioClip click_;
};

TEST_F(SdlMixerAudioOutputTest, OneShotsOverlapOnChannelsOfTheirOwn) {
    device_->PlayOneShot(music_, 1.0f, AudioGroup::Sfx);
    device_->PlayOneShot(music_, 1.0f, AudioGroup::Sfx);
    device_->PlayOneShot(click_, 1.0f, AudioGroup::Sfx);
    EXPECT_EQ(output_->PlayingChannels(), 3);
}

TEST_F(SdlMixerAudioOutputTest, VoiceVolumesFollowTheMixerParameters) {
    const VoiceId music = device_->Start(music_, 1.0f, 1.0f, true, AudioGroup::Music);
    const VoiceId effect = device_->Start(music_, 0.5f, 1.0f, true, AudioGroup::Sfx);
    // SDL_mixer's full volume is 128, so a gain of 0.5 gives 64.
    EXPECT_EQ(output_->VoiceVolume(music), 128);
    EXPECT_EQ(output_->VoiceVolume(effect), 64);

    device_->mixer().SetFloat("MusicVolume", -6.0f); // a gain of 0.501
    // 128 * 0.501 = 64.1, cut to a whole 64.
    EXPECT_EQ(output_->VoiceVolume(music), 64);
    EXPECT_EQ(output_->VoiceVolume(effect), 64) << "the effects group keeps its level";
    device_->mixer().SetFloat("SfxVolume", -80.0f);
    // -80 dB is a gain of 0.0001, and 128 * 0.0001 falls to 0.
    EXPECT_EQ(output_->VoiceVolume(effect), 0);

    device_->Stop(music);
    EXPECT_FALSE(output_->VoiceVolume(music).has_value());
    // The effect is inaudible but still holds its channel.
    EXPECT_EQ(output_->PlayingChannels(), 1);
}

TEST_F(SdlMixerAudioOutputTest, MoreSoundsThanChannelsMakeRoomAndAClipWithoutAFileIsSilent) {
    // More than the 8 channels SDL_mixer starts with, so the output has to add channels and not
    // drop sounds.
    for (int i = 0; i < 40; ++i)
        device_->PlayOneShot(music_, 1.0f, AudioGroup::Sfx);
    EXPECT_EQ(output_->PlayingChannels(), 40);
    AudioClip silent;
    silent.length = 1.0f;
    const VoiceId voice = device_->Start(silent, 1.0f, 1.0f, false, AudioGroup::Sfx);
    // Start still hands back an id, but no channel stands behind it.
    EXPECT_FALSE(output_->VoiceVolume(voice).has_value());
    AudioClip missing;
    missing.file = "Configs/Audio/Clips/Missing.wav";
    device_->PlayOneShot(missing, 1.0f, AudioGroup::Sfx);
    EXPECT_EQ(output_->PlayingChannels(), 40);
}

} // namespace
} // namespace engine
