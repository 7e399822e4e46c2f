// Playing sounds through the audio service on the recording backend: a
// one-shot on the shared source, and a pooled sound taken, played and stopped.
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Sources/Features/Audio/Configs/AudioConfig.h"
#include "Sources/Features/Audio/Services/AudioPoolService.h"
#include "Sources/Features/Audio/Services/AudioService.h"
#include "Sources/Features/Audio/Services/PoolableSound.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The recording is emptied this often, so its memory stays bounded.
constexpr int kClearEvery = 4096;

// A pool with its shared source and sound template, wired by hand in place of a scene. Both
// sources play into the recording device, so a benchmark needs no sound hardware.
class AudioBench {
public:
    AudioBench() {
        clip.length = 1.0f;
        engine::GameObject& root = runtime.CreateGameObject("AudioPool");
        pool = &root.AddComponent<Ostrel::AudioPoolService>();
        // Leaves the filling to the Prewarm call below, so the pool holds exactly ten sounds.
        // BM_PooledPlayAndStop relies on that number.
        pool->prewarmCount = 0;
        engine::GameObject& global = runtime.CreateGameObject("OneShot");
        global.transform().SetParent(&root.transform());
        auto& oneShot = global.AddComponent<engine::AudioSource>();
        oneShot.SetDevice(&device);
        oneShot.outputGroup = engine::AudioGroup::Sfx;
        pool->globalSource = &oneShot;
        engine::GameObject& sound = runtime.CreateGameObject("PooledSound");
        sound.transform().SetParent(&root.transform());
        sound.AddComponent<engine::AudioSource>().SetDevice(&device);
        sound.AddComponent<Ostrel::PoolableSound>();
        // The template is only a pattern for the pool's sounds, so it is switched off before the
        // runtime steps.
        sound.SetActive(false);
        pool->poolableAudioSourceTemplate = &sound;
        // Init comes after the shared source and the template are set and before Prewarm, which
        // needs the template to make sounds.
        pool->Init(nullptr, config, nullptr);
        pool->Prewarm(10);
        runtime.Step(0.016f);
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingAudioOutput> output = std::make_shared<engine::RecordingAudioOutput>();
    // Built from output, so output must stay declared above it.
    engine::AudioDevice device{output, nullptr};
    Ostrel::AudioConfig config;
    Ostrel::AudioPoolService* pool = nullptr;
    engine::AudioClip clip;
};

void BM_OneShot(benchmark::State& state) {
    AudioBench bench;
    Ostrel::AudioService audio(bench.pool, bench.runtime.random(), bench.runtime.log());
    int played = 0;
    for (auto _ : state) {
        audio.PlaySimple(&bench.clip);
        // Clears after 4,096 plays and counts from 0 again. The clearing is timed too, but its
        // cost is spread over those plays.
        if (++played == kClearEvery) {
            bench.output->Clear();
            played = 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneShot);

void BM_PooledPlayAndStop(benchmark::State& state) {
    AudioBench bench;
    Ostrel::AudioService audio(bench.pool, bench.runtime.random(), bench.runtime.log());
    int played = 0;
    for (auto _ : state) {
        Ostrel::SoundHandle sound = audio.Play(&bench.clip);
        // Stopping gives the sound back to the pool, so the next pass can take it again and one
        // sound at a time is in use.
        sound.Stop();
        if (++played == kClearEvery) {
            bench.output->Clear();
            played = 0;
        }
    }
    // More than the ten prewarmed sounds would mean that Play had to create some, and the time
    // would then include building objects instead of reusing them.
    if (bench.pool->createdCount() != 10)
        state.SkipWithError("the pool grew: a stopped sound did not return");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PooledPlayAndStop);

} // namespace
