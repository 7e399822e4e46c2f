#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;
class MetaContext;

namespace engine {
class AudioMixer;
}

namespace Ostrel {

class IDeviceStorageService;

inline constexpr std::string_view kMusicEnabledKey = "osl.music";
inline constexpr std::string_view kMusicVolumeKey = "osl.musicVolume";
inline constexpr std::string_view kSfxEnabledKey = "osl.sfx";
inline constexpr std::string_view kSfxVolumeKey = "osl.sfxVolume";

// The mixer level of a channel: off is -80 dB, otherwise linear in decibels
// from -80 at volume 0 to 0 at volume 1 (outside that range clamped).
float ChannelDecibels(bool enabled, float volume);

// One sound channel (music or effects): its stored keys, its mixer
// parameter and its two meta components.
struct AudioChannel {
    std::string_view enabledKey;
    std::string_view volumeKey;
    std::string_view mixerParameter;
    const ecs::Matcher<MetaEntity>& (*enabledMatcher)();
    const ecs::Matcher<MetaEntity>& (*volumeMatcher)();
    bool (*isEnabled)(MetaContext& meta);
    // The volume, or null without the component.
    const float* (*volume)(MetaContext& meta);
};

extern const AudioChannel kMusicChannel;
extern const AudioChannel kSfxChannel;

// Reads both channels from device storage: volumes as stored (a value that
// is not a number reads as 1), switches on when nothing is stored.
class InitializeSoundSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit InitializeSoundSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(IDeviceStorageService& storage) { _storage = &storage; }
    void Initialize() override;

private:
    Contexts& _contexts;
    IDeviceStorageService* _storage = nullptr;
};

// Base of the per-channel reactive systems: triggered when the channel's
// switch or volume is added or replaced.
class AudioChannelSystem : public ecs::ReactiveSystem<MetaEntity> {
public:
    AudioChannelSystem(Contexts& contexts, const AudioChannel& channel);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }

    Contexts& _contexts;
    const AudioChannel& _channel;
};

// Sets the channel's mixer parameter from its switch and volume.
class UpdateChannelVolumeSystem : public AudioChannelSystem, public engine::IInjectable {
public:
    using AudioChannelSystem::AudioChannelSystem;
    void Inject(engine::InjectContext& context) override;
    void Init(engine::AudioMixer* mixer) { _mixer = mixer; }

protected:
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    engine::AudioMixer* _mixer = nullptr;
};

// Stores the channel's switch and volume.
class SaveChannelVolumeSystem : public AudioChannelSystem, public engine::IInjectable {
public:
    using AudioChannelSystem::AudioChannelSystem;
    void Inject(engine::InjectContext& context) override;
    void Init(IDeviceStorageService& storage) { _storage = &storage; }

protected:
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    IDeviceStorageService* _storage = nullptr;
};

class UpdateMusicVolumeSystem final : public UpdateChannelVolumeSystem {
public:
    explicit UpdateMusicVolumeSystem(Contexts& contexts)
        : UpdateChannelVolumeSystem(contexts, kMusicChannel) {}
};

class UpdateSfxVolumeSystem final : public UpdateChannelVolumeSystem {
public:
    explicit UpdateSfxVolumeSystem(Contexts& contexts)
        : UpdateChannelVolumeSystem(contexts, kSfxChannel) {}
};

class SaveMusicVolumeSystem final : public SaveChannelVolumeSystem {
public:
    explicit SaveMusicVolumeSystem(Contexts& contexts)
        : SaveChannelVolumeSystem(contexts, kMusicChannel) {}
};

class SaveSfxVolumeSystem final : public SaveChannelVolumeSystem {
public:
    explicit SaveSfxVolumeSystem(Contexts& contexts)
        : SaveChannelVolumeSystem(contexts, kSfxChannel) {}
};

// The settings half of the audio: read at start, then mixed and stored on
// every change.
class CoreAudioSystems final : public InjectableFeature {
public:
    explicit CoreAudioSystems(Contexts& contexts);
};

} // namespace Ostrel
