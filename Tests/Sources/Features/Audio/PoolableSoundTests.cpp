/*
 * Exercises pooled sounds from Play to their return to the pool, through the handles that
 * AudioService gives out. A play takes an idle object or creates one, and the object goes back
 * when the clip ends, the handle is stopped or a fade out finishes. A handle stands for one play
 * and not for the object, so it reads as stopped once that play is over, even if the object is
 * busy again. The last test swaps in a clip source completed by hand, to separate the request for
 * a clip from its arrival.
 */
#include "Engine/Core/Time.h"
#include "Sources/Utils/Addressables/AudioClipAssetReference.h"
#include "Tests/Sources/Features/Audio/AudioFeatureWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ostrel {
namespace {

using Kind = engine::RecordingAudioOutput::Kind;

class PoolableSoundTest : public ::testing::Test, protected Testing::AudioFeatureWorld {
protected:
    // Ten sounds are prewarmed by default; a derived fixture can pass another number.
    explicit PoolableSoundTest(int prewarm = 10)
        : AudioFeatureWorld(prewarm) {}
    AudioService& audio() { return rig.audio; }
};

class SinglePooledSoundTest : public PoolableSoundTest {
protected:
    // One prewarmed object makes each later play recycle it, as long as the earlier one has been
    // stopped.
    SinglePooledSoundTest()
        : PoolableSoundTest(1) {}
};

TEST_F(PoolableSoundTest, TheEleventhSoundIsANewObjectUnderThePoolAndAllElevenReturn) {
    ASSERT_EQ(rig.pool->idleCount(), 10);
    std::vector<SoundHandle> sounds;
    sounds.reserve(11);
    // Looping keeps all eleven sounds busy at once, so the last Play finds no idle object and must
    // create one.
    for (int i = 0; i < 11; ++i)
        sounds.push_back(audio().Play(&clip).SetLooping(true));
    EXPECT_EQ(rig.pool->createdCount(), 11);
    EXPECT_EQ(rig.pool->idleCount(), 0);
    ASSERT_FALSE(sounds.back().IsStopped());
    EXPECT_EQ(sounds.back()->transform().parent(), &rig.pool->transform());
    Frames(3, 1.0f / 3.0f);
    for (SoundHandle& sound : sounds)
        EXPECT_FALSE(sound.IsStopped()) << "looping sounds play on";
    for (SoundHandle& sound : sounds)
        sound.Stop();
    // Stop returns each object at once, with no frame in between. The extra eleventh object is
    // kept as well, so the pool has grown for good.
    EXPECT_EQ(rig.pool->idleCount(), 11);
    EXPECT_EQ(rig.device.LiveVoices(), 0);
}

TEST_F(PoolableSoundTest, ASoundThatEndsReturnsToThePoolAndCallsItsStopCallbackOnce) {
    int stops = 0;
    SoundHandle sound = audio().Play(&clip);
    sound->OnStop([&stops] { ++stops; });
    Frames(9, 0.2f); // 1.8 s of a 2 s clip
    EXPECT_FALSE(sound.IsStopped());
    // The first nine steps leave 0.2 s of the clip; these two reach 2.2 s, past its end.
    Frames(2, 0.2f);
    EXPECT_TRUE(sound.IsStopped());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(rig.pool->idleCount(), 10);
}

TEST_F(PoolableSoundTest, AMissingClipReturnsItsSoundToThePoolInTheNextFrame) {
    SoundHandle sound = audio().Play(nullptr);
    // Even a null clip takes an object from the pool. It comes back only when the next frame finds
    // nothing playing, and no voice start is recorded.
    EXPECT_EQ(rig.pool->idleCount(), 9);
    Frame();
    EXPECT_TRUE(sound.IsStopped());
    EXPECT_EQ(rig.pool->idleCount(), 10);
    EXPECT_TRUE(rig.output->Of(Kind::Start).empty());
}

TEST_F(SinglePooledSoundTest, AHandleToAnEndedPlayLeavesTheRecycledObjectAlone) {
    SoundHandle first = audio().Play(&clip);
    first.Stop();
    SoundHandle second = audio().Play(&clip).SetLooping(true);
    ASSERT_EQ(rig.pool->createdCount(), 1) << "the same object, recycled";
    EXPECT_TRUE(first.IsStopped());
    // These three calls go through a handle whose play is over, so each must do nothing. The 1.5 s
    // stepped afterwards outlast the 1 s fade, which would have silenced and stopped the second
    // sound had it started.
    first.StopWithFadeOut(1.0f);
    first.SetVolume(0.0f);
    first.Stop();
    Frames(15, 0.1f);
    ASSERT_FALSE(second.IsStopped());
    EXPECT_FLOAT_EQ(second->source()->volume(), 1.0f);
}

TEST_F(PoolableSoundTest, AFadeOutStandsStillWhileTheTimeScaleIsZero) {
    SoundHandle sound = audio().Play(&clip).SetLooping(true);
    sound.StopWithFadeOut(1.0f);
    // The fade runs on scaled time: 20 steps of 0.1 s are twice its length, yet the volume stays
    // at 1. With the scale back at 1 it is part way after 0.6 s and over after 1.4 s.
    ASSERT_TRUE(runtime.time().SetTimeScale(0.0f));
    Frames(20, 0.1f);
    ASSERT_FALSE(sound.IsStopped());
    EXPECT_FLOAT_EQ(sound->source()->volume(), 1.0f);
    ASSERT_TRUE(runtime.time().SetTimeScale(1.0f));
    Frames(3, 0.2f);
    ASSERT_FALSE(sound.IsStopped());
    EXPECT_LT(sound->source()->volume(), 1.0f);
    Frames(4, 0.2f);
    EXPECT_TRUE(sound.IsStopped());
}

TEST_F(PoolableSoundTest, SettingsAreResetForEachPlay) {
    // Group, volume, looping and pitch are all moved off their defaults, so a setting carried over
    // to a later play would show.
    SoundHandle music = audio().Play(&clip).SetType(SoundType::Music).SetVolume(0.3f).SetLooping(true);
    music->SetPitch(0.5f, 0.5f);
    EXPECT_EQ(music->source()->outputGroup, engine::AudioGroup::Music);
    EXPECT_FLOAT_EQ(music->source()->pitch(), 0.5f);
    music.Stop();
    for (int i = 0; i < 10; ++i)
        audio().Play(&clip).Stop(); // walks the queue round to the same object
    SoundHandle again = audio().Play(&clip);
    EXPECT_EQ(again->source()->outputGroup, engine::AudioGroup::Sfx);
    EXPECT_FLOAT_EQ(again->source()->volume(), 1.0f);
    EXPECT_FLOAT_EQ(again->source()->pitch(), 1.0f);
    EXPECT_FALSE(again->source()->loop());
}

TEST_F(PoolableSoundTest, AnEmptyListIsAnErrorThatPlaysNothing) {
    auto sink = std::make_shared<engine::RecordingLogSink>();
    runtime.log().AddSink(sink);
    SoundHandle none = audio().Play(std::vector<engine::AudioClip*>{});
    EXPECT_TRUE(none.IsStopped());
    audio().PlaySimple(std::vector<engine::AudioClip*>{});
    EXPECT_TRUE(rig.output->played().empty());
    EXPECT_EQ(rig.pool->idleCount(), 10);
    // The Play and PlaySimple calls with an empty list leave one error record between them.
    ASSERT_EQ(sink->records().size(), 1U);
    EXPECT_EQ(sink->records()[0].level, engine::LogLevel::Error);

    SoundHandle picked = audio().Play(std::vector<engine::AudioClip*>{&win, &lose});
    ASSERT_FALSE(picked.IsStopped());
    const engine::AudioClip* playing = picked->source()->clip.get();
    // The clip is drawn at random from the list, so either one is right.
    EXPECT_TRUE(playing == &win || playing == &lose);
}

TEST_F(PoolableSoundTest, ClearDestroysTheIdleSoundsAndThePoolGrowsAgain) {
    SoundHandle playing = audio().Play(&clip).SetLooping(true);
    // Clear reaches only the idle objects. The playing sound is not among them and returns to the
    // emptied pool when it stops, which makes the idle count 1.
    rig.pool->Clear();
    EXPECT_EQ(rig.pool->idleCount(), 0);
    // The idle count drops at once, but the child count is read after a frame, when the destroyed
    // objects have left the hierarchy.
    Frame();
    EXPECT_EQ(rig.pool->transform().childCount(), 3U)
        << "the one-shot source, the template, the playing sound";
    EXPECT_FALSE(playing.IsStopped());
    playing.Stop();
    EXPECT_EQ(rig.pool->idleCount(), 1);
    EXPECT_FALSE(audio().Play(&clip).IsStopped());
}

// Loads complete when the test says so, with the clip or with a failure.
class ManualClipSource final : public IAssetSource<engine::AudioClip> {
public:
    void LoadAsync(const std::string& /*id*/, const std::string& /*holder*/,
                   std::function<void(engine::AudioClip*)> onCompleted) override {
        pending.push_back(std::move(onCompleted));
    }
    void CompleteAll(engine::AudioClip* clip) {
        std::vector<std::function<void(engine::AudioClip*)>> waiting;
        // Swapping the list out first means a callback that asks for another load adds to the
        // emptied list, not to the one being walked. It also leaves nothing pending afterwards.
        waiting.swap(pending);
        for (auto& callback : waiting)
            callback(clip);
    }
    std::vector<std::function<void(engine::AudioClip*)>> pending;
};

TEST_F(PoolableSoundTest, AReferencedClipPlaysWhenItArrivesAndAFailedLoadPlaysNothing) {
    auto source = std::make_shared<ManualClipSource>();
    // This service has its own clip source but shares the rig's pool, so what it plays still shows
    // up in the rig's recorded output.
    AudioService service(rig.pool, runtime.random(), runtime.log(), source);
    AudioClipAssetReference oneShot("Configs/Audio/Clips/ButtonClick");
    AudioClipAssetReference pooled("Configs/Audio/Clips/Music");
    SoundHandle received;
    service.PlaySimple(&oneShot);
    service.Play(&pooled, [&received](const SoundHandle& sound) { received = sound; });
    EXPECT_TRUE(rig.output->played().empty()) << "nothing before the clips arrive";
    source->CompleteAll(&win);
    ASSERT_EQ(rig.output->Of(Kind::OneShot).size(), 1U);
    EXPECT_EQ(rig.output->Of(Kind::OneShot)[0].clip, &win);
    ASSERT_FALSE(received.IsStopped());
    EXPECT_EQ(received->source()->clip.get(), &win);

    // Drops the records of the successful loads, so the check for an empty output speaks for the
    // failed ones alone.
    rig.output->Clear();
    AudioClipAssetReference broken("Configs/Audio/Clips/Missing");
    bool called = false;
    service.PlaySimple(&broken);
    service.Play(&broken, [&called](const SoundHandle& /*sound*/) { called = true; });
    // A null clip is how a load reports failure. The caller's callback is then not run at all, so
    // code waiting for a sound must not count on being called.
    source->CompleteAll(nullptr);
    EXPECT_TRUE(rig.output->played().empty());
    EXPECT_FALSE(called);
    // A null reference and an empty list return without asking for a load. The cast is needed to
    // choose between the overloads.
    service.PlaySimple(static_cast<AudioClipAssetReference*>(nullptr));
    service.PlaySimple(std::vector<AudioClipAssetReference*>{});
    EXPECT_TRUE(source->pending.empty());
}

} // namespace
} // namespace Ostrel
