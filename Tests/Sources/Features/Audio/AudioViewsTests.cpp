/*
 * Drives three audio views through simulated frames and reads the outcome from the engine's
 * AudioSource. The window tests follow a sound from opening to the fade that closing starts; the
 * fade tests put a behaviour on a bare looping source and watch its volume. Both fixtures stand on
 * AudioFeatureWorld, so a test changes a window or a game state and then steps frames to let the
 * fades advance.
 */
#include "Engine/Audio/AudioSource.h"
#include "Sources/Features/Audio/Views/AudioFadeBehaviours.h"
#include "Sources/Features/Audio/Views/WindowBackgroundAudio.h"
#include "Tests/Sources/Features/Audio/AudioFeatureWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class WindowBackgroundAudioTest : public ::testing::Test, protected Testing::AudioFeatureWorld {
protected:
    // With one prewarmed sound, a second play has to reuse the object of the first, which the
    // recycling test relies on.
    WindowBackgroundAudioTest()
        : AudioFeatureWorld(1) {
        window_ = &AddWindow("Shop");
        view_ = &window_->gameObject().AddComponent<WindowBackgroundAudio>();
        view_->clip = engine::AssetRef<engine::AudioClip>(&clip);
        view_->Init(rig.audio);
        Frame();
    }

    Window* window_ = nullptr;
    WindowBackgroundAudio* view_ = nullptr;
};

TEST_F(WindowBackgroundAudioTest, PlaysWhileOpenAndFadesOutOnClosing) {
    window_->Open();
    Frame();
    ASSERT_FALSE(view_->sound().IsStopped());
    engine::AudioSource* source = view_->sound()->source();
    EXPECT_EQ(source->outputGroup, engine::AudioGroup::Sfx);
    EXPECT_FALSE(source->loop());
    // The view drops its handle on closing, so this copy is the only way left to watch the fade.
    SoundHandle playing = view_->sound();
    window_->Close();
    Frame();
    EXPECT_TRUE(view_->sound().IsStopped()) << "forgotten at once";
    // 0.4 s after closing the sound is quieter but alive; five more steps bring it to 1.4 s, past
    // the end of the fade.
    Frames(2, 0.2f);
    ASSERT_FALSE(playing.IsStopped());
    EXPECT_LT(source->volume(), 1.0f);
    Frames(5, 0.2f);
    EXPECT_TRUE(playing.IsStopped());
}

TEST_F(WindowBackgroundAudioTest, ClosingAfterTheClipEndedLeavesTheRecycledSoundAlone) {
    window_->Open();
    Frame();
    Frames(12, 0.2f); // the 2 s clip ends
    ASSERT_TRUE(view_->sound().IsStopped());
    // This play takes over the object the view's ended sound used. A view that kept the raw source
    // would now fade a sound it does not own.
    SoundHandle stranger = rig.audio.Play(&clip).SetLooping(true);
    ASSERT_EQ(rig.pool->createdCount(), 1);
    window_->Close();
    Frames(8, 0.2f);
    ASSERT_FALSE(stranger.IsStopped());
    EXPECT_FLOAT_EQ(stranger->source()->volume(), 1.0f);
}

class AudioFadeBehavioursTest : public ::testing::Test, protected Testing::AudioFeatureWorld {
protected:
    engine::AudioSource& AddSource() {
        auto& source = runtime.CreateGameObject("Ambience").AddComponent<engine::AudioSource>();
        source.SetDevice(&rig.device);
        source.clip = engine::AssetRef<engine::AudioClip>(&clip);
        // Looping keeps the 2 s clip from ending by itself while a test steps frames.
        source.SetLoop(true);
        source.Play();
        return source;
    }
};

TEST_F(AudioFadeBehavioursTest, AFadeInRisesFromSilenceOverASecond) {
    engine::AudioSource& source = AddSource();
    source.gameObject().AddComponent<AudioFadeInBehaviour>().Init(&tweens.manager());
    Frame();
    EXPECT_LT(source.volume(), 0.2f);
    Frames(6, 0.2f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
}

TEST_F(AudioFadeBehavioursTest, AFadeOutOnItsStateLeavesTheSourcePlayingSilentAndEndsItsListenerWithIt) {
    engine::AudioSource& source = AddSource();
    auto& view = source.gameObject().AddComponent<AudioFadeOutOnGameStateBehaviour>();
    view.state = GameState::Gameplay;
    view.Init(contexts, &tweens.manager());
    // Another state comes first, to show that the view filters by its own state and not by any
    // change.
    gameState.SetState(GameState::MainMenu);
    Frames(6, 0.2f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f) << "another state changes nothing";
    gameState.SetState(GameState::Gameplay);
    Frames(7, 0.2f);
    EXPECT_FLOAT_EQ(source.volume(), 0.0f);
    // Silent is not stopped: the fade brings the volume to zero and leaves the voice running.
    EXPECT_TRUE(source.isPlaying());

    const std::size_t listeners = contexts.meta().count();
    runtime.Destroy(view);
    Frame();
    EXPECT_LT(contexts.meta().count(), listeners);
}

} // namespace
} // namespace Ostrel
