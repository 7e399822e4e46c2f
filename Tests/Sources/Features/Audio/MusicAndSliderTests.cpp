/*
 * Checks how music follows the game state and how a slider drives a mixer channel. The music tests
 * enter states one after another and look at the controller's sound handle, the source's volume
 * and the recorded voice starts. The slider tests move a slider, run the systems with
 * VariableStep, and compare the meta context, the mixer's decibels and the stored settings. There
 * the systems start before the slider is injected, because it shows the volume they have read.
 */
#include "Engine/Ui/Slider.h"
#include "Sources/Features/Audio/Views/MusicController.h"
#include "Sources/Features/Audio/Views/VolumeSlider.h"
#include "Tests/Sources/Features/Audio/AudioFeatureWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

using Kind = engine::RecordingAudioOutput::Kind;

class MusicControllerTest : public ::testing::Test, protected Testing::AudioFeatureWorld {
protected:
    MusicControllerTest()
        : AudioFeatureWorld(1) {
        music_ = &runtime.CreateGameObject("Music").AddComponent<MusicController>();
        music_->musicClip = engine::AssetRef<engine::AudioClip>(&clip);
        music_->Init(contexts, rig.audio);
    }
    // Sets the state and steps one frame, so the checks that follow see the controller's reaction.
    void Enter(GameState state) {
        gameState.SetState(state);
        Frame();
    }
    // Counts voice starts in the recorded output, which reveals a restart even when the handle
    // looks the same.
    std::size_t Starts() const { return rig.output->Of(Kind::Start).size(); }

    MusicController* music_ = nullptr;
};

TEST_F(MusicControllerTest, AMenuStartsTheMusicFadingInAndGameplayFadesItOut) {
    Enter(GameState::MainMenu);
    ASSERT_FALSE(music_->sound().IsStopped());
    engine::AudioSource* source = music_->sound()->source();
    EXPECT_EQ(source->outputGroup, engine::AudioGroup::Music);
    EXPECT_TRUE(source->loop());
    EXPECT_LT(source->volume(), 0.5f);
    Frames(6, 0.2f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);

    Enter(GameState::PreGameplay);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "a state in neither list leaves the music alone";
    Enter(GameState::Gameplay);
    // 0.6 s into the fade out the music is quieter but alive; three more steps make 1.2 s, and the
    // sound is back in the pool with no voice left.
    Frames(3, 0.2f);
    ASSERT_FALSE(music_->sound().IsStopped());
    EXPECT_LT(source->volume(), 1.0f);
    Frames(3, 0.2f);
    EXPECT_TRUE(music_->sound().IsStopped());
    EXPECT_EQ(rig.device.LiveVoices(), 0);
}

TEST_F(MusicControllerTest, AMenuEnteredWhileTheMusicFadesOutDoesNotRestartIt) {
    Enter(GameState::MainMenu);
    Frames(6, 0.2f);
    Enter(GameState::Gameplay);
    // Only 0.4 s of the fade out has passed, so the old sound still counts as playing when the
    // menu comes back, and the controller starts nothing.
    Frames(2, 0.2f);
    Enter(GameState::MainMenu);
    EXPECT_EQ(Starts(), 1U);
    Frames(5, 0.2f);
    EXPECT_TRUE(music_->sound().IsStopped()) << "the fade out runs to its end";
    // The state is MainMenu already; setting it again must still reach the controller for the
    // second start to happen.
    Enter(GameState::MainMenu);
    EXPECT_EQ(Starts(), 2U) << "once it stopped, a menu starts it again";
}

TEST_F(MusicControllerTest, AStopNeverFadesAStrangersSoundOnTheRecycledObject) {
    Enter(GameState::MainMenu);
    // The controller's handle goes stale here, and the single pooled object passes to the
    // stranger. The fade on entering Gameplay must go through that stale handle and so touch
    // nothing.
    music_->sound()->Stop(); // stopped from elsewhere
    SoundHandle stranger = rig.audio.Play(&clip).SetLooping(true);
    ASSERT_EQ(rig.pool->createdCount(), 1);
    Enter(GameState::Gameplay);
    Frames(8, 0.2f);
    ASSERT_FALSE(stranger.IsStopped());
    EXPECT_FLOAT_EQ(stranger->source()->volume(), 1.0f);
}

TEST_F(MusicControllerTest, ItsListenerEndsWithIt) {
    runtime.Destroy(music_->gameObject());
    Frame();
    Enter(GameState::MainMenu);
    EXPECT_EQ(Starts(), 0U);
}

class VolumeSliderTest : public ::testing::Test, protected Testing::AudioFeatureWorld {
protected:
    // A slider from `min` to 1 for `type`, injected after the stored settings were read.
    engine::Slider& AddSlider(VolumeSlider::MixerType type, float min = 0.0f) {
        engine::GameObject& object = AddElement("Slider");
        auto& slider = object.AddComponent<engine::Slider>();
        slider.SetRange(min, 1.0f);
        auto& view = object.AddComponent<VolumeSlider>();
        view.mixerType = type;
        view.Init(contexts);
        return slider;
    }
};

TEST_F(VolumeSliderTest, TheMinimumSwitchesTheChannelOffAndStoresItAndMovingUpSwitchesItBackOn) {
    StartSystems();
    VariableStep();
    engine::Slider& slider = AddSlider(VolumeSlider::MixerType::Music);
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "shows the stored volume";

    slider.SetValue(0.0f);
    VariableStep();
    EXPECT_FALSE(contexts.meta().isMusicEnabled());
    // Volume maps to decibels in a straight line from -80 at 0 to 0 at 1, so the 0.5 set further
    // down gives -40.
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -80.0f);
    EXPECT_FALSE(storage.GetBool("osl.music", true));
    EXPECT_FLOAT_EQ(storage.GetFloat("osl.musicVolume", 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), 0.0f) << "the other channel is untouched";

    slider.SetValue(0.5f);
    VariableStep();
    EXPECT_TRUE(contexts.meta().isMusicEnabled());
    EXPECT_FLOAT_EQ(Decibels("MusicVolume"), -40.0f);
    EXPECT_TRUE(storage.GetBool("osl.music", false));
}

TEST_F(VolumeSliderTest, AStoredVolumeAtTheSlidersMinimumSwitchesTheChannelOffAtStart) {
    // The value has to be stored before StartSystems, since the settings are read from storage at
    // start.
    storage.SetFloat("osl.sfxVolume", 0.1f);
    StartSystems();
    VariableStep();
    // The systems alone see 0.1 as an ordinary volume and leave the channel on. It is the slider,
    // whose minimum is also 0.1, that turns it into off.
    ASSERT_TRUE(contexts.meta().isSoundEffectsEnabled());
    engine::Slider& slider = AddSlider(VolumeSlider::MixerType::Sound, 0.1f);
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.1f);
    VariableStep();
    EXPECT_FALSE(contexts.meta().isSoundEffectsEnabled());
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), -80.0f);
    EXPECT_TRUE(contexts.meta().isMusicEnabled());
}

TEST_F(VolumeSliderTest, ASliderWithoutInjectionOrDisabledChangesNothing) {
    StartSystems();
    VariableStep();
    engine::GameObject& object = AddElement("Loose");
    auto& loose = object.AddComponent<engine::Slider>();
    // Init is left out on purpose here: the view has no contexts, and moving its slider must still
    // be harmless.
    object.AddComponent<VolumeSlider>().mixerType = VolumeSlider::MixerType::Music;
    Frame();
    loose.SetValue(0.0f);
    EXPECT_TRUE(contexts.meta().isMusicEnabled());

    engine::Slider& slider = AddSlider(VolumeSlider::MixerType::Music);
    Frame();
    // This slider was injected and worked until now; deactivating its object is what cuts it off
    // from the settings.
    slider.gameObject().SetActive(false);
    slider.SetValue(0.0f);
    EXPECT_TRUE(contexts.meta().isMusicEnabled());
}

} // namespace
} // namespace Ostrel
