// A recording sound device, an audio pool with its one-shot source and
// pooled-sound template, and the audio service, in a test's engine.
#pragma once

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

#include <memory>

namespace Ostrel::Testing {

// The pool, the one-shot source and the template are objects of the given runtime, and the rig
// keeps only pointers to them, so the runtime must outlive any use of the rig.
class AudioRig {
public:
    explicit AudioRig(engine::Runtime& runtime, engine::tween::TweenManager* tweens = nullptr,
                      int prewarm = 0)
        : audio(&MakePool(runtime), runtime.random(), runtime.log()) {
        pool->Init(nullptr, config, tweens);
        // Comes after Init, which hands the pool its config, and after MakePool has set the
        // template.
        pool->Prewarm(prewarm);
    }

    std::shared_ptr<engine::RecordingAudioOutput> output = std::make_shared<engine::RecordingAudioOutput>();
    // Takes output, so output has to be declared, and thereby constructed, before it.
    engine::AudioDevice device{output, nullptr};
    AudioConfig config;
    AudioPoolService* pool = nullptr;
    engine::AudioSource* oneShot = nullptr;
    engine::GameObject* soundTemplate = nullptr;
    AudioService audio;

private:
    AudioPoolService& MakePool(engine::Runtime& runtime) {
        engine::GameObject& root = runtime.CreateGameObject("AudioPool");
        pool = &root.AddComponent<AudioPoolService>();
        // Leaves the filling of the pool to the constructor's Prewarm call, so the caller's count
        // decides.
        pool->prewarmCount = 0;
        engine::GameObject& global = runtime.CreateGameObject("OneShot");
        global.transform().SetParent(&root.transform());
        oneShot = &global.AddComponent<engine::AudioSource>();
        oneShot->SetDevice(&device);
        oneShot->outputGroup = engine::AudioGroup::Sfx;
        pool->globalSource = oneShot;
        soundTemplate = &runtime.CreateGameObject("PooledSound");
        soundTemplate->transform().SetParent(&root.transform());
        soundTemplate->AddComponent<engine::AudioSource>().SetDevice(&device);
        soundTemplate->AddComponent<PoolableSound>();
        // Switched off so that the template takes no part in the scene as a sound of its own.
        soundTemplate->SetActive(false);
        pool->poolableAudioSourceTemplate = soundTemplate;
        return *pool;
    }
};

} // namespace Ostrel::Testing
