// The audio feature in a test: the user-interface world, a device store that
// outlives restarts of the feature, the audio rig and the audio systems.
#pragma once

#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Sources/Features/Audio/Systems/AudioSystem.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"
#include "Tests/Sources/Features/Audio/AudioRig.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <memory>
#include <optional>

namespace Ostrel::Testing {

// The store and the rig live as long as the world, while StartSystems replaces the container and
// the systems, so a second call acts as a new start on the same settings. The contexts are kept
// too, so the new systems have to overwrite what the earlier ones left there.
class AudioFeatureWorld : public UiWorld {
public:
    explicit AudioFeatureWorld(int prewarm = 10)
        : rig(runtime, &tweens.manager(), prewarm) {
        clip.length = 2.0f;
        // The config refers to the member clips by address, which lets a test tell the played
        // sounds apart by comparing pointers.
        rig.config.clips.playerWin = engine::AssetRef<engine::AudioClip>(&win);
        rig.config.clips.playerLose = engine::AssetRef<engine::AudioClip>(&lose);
        rig.config.clips.ultimateAttack = engine::AssetRef<engine::AudioClip>(&ultimate);
    }

    // Starts (or starts again) the audio systems on the same store.
    void StartSystems() {
        // The old systems go before the container that injected them is replaced.
        systems.reset();
        container = engine::DiContainer::Create("audio");
        container->Bind<IDeviceStorageService>().FromInstance(storage);
        container->Bind<engine::AudioDevice>().FromInstance(rig.device);
        container->Bind<AudioConfig>().FromInstance(rig.config);
        container->Bind<AudioService>().FromInstance(rig.audio);
        container->Build();
        systems.emplace(contexts);
        // Injection needs the built container and has to come before Initialize, so that the
        // systems have their services by then.
        systems->InjectSelfAndChildren(*container);
        systems->Initialize();
    }
    void VariableStep() {
        // Execute finishes for the whole feature before Cleanup begins, so nothing removed in
        // Cleanup is missed by a system in the same step.
        systems->Execute();
        systems->Cleanup();
    }
    float Decibels(const char* parameter) const {
        // Channel levels lie between -80 and 0, so a 1 that GetFloat left untouched would stand
        // out in a comparison.
        float value = 1.0f;
        rig.device.mixer().GetFloat(parameter, value);
        return value;
    }

    engine::DeviceKeyValueStore store{
        "memory",
        engine::DeviceKeyValueStoreOptions{.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(),
                                           .lockFolder = false}};
    DevicePrefsDeviceStorageService storage{store};
    AudioRig rig;
    engine::AudioClip clip; // a pooled sound's clip, 2 s
    engine::AudioClip win;
    engine::AudioClip lose;
    engine::AudioClip ultimate;
    std::shared_ptr<engine::DiContainer> container;
    // Declared after the container, so the systems are destroyed first.
    std::optional<AudioSystem> systems;
};

} // namespace Ostrel::Testing
