/*
 * Moves the music and effects settings between device storage, the meta context and the mixer.
 * InitializeSoundSystem copies the stored values into meta components; when those are added or
 * replaced, one system per channel sets the mixer level and another writes the values back to
 * storage. The two AudioChannel tables hold what differs between music and effects, so each system
 * is written once and reaches its components through the channel's function pointers.
 */
#include "Sources/Features/Audio/Systems/CoreAudioSystems.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Saves/Services/IDeviceStorageService.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <algorithm>
#include <cmath>

namespace Ostrel {

namespace {

// Serves both as the level of a channel that is off and as the bottom of the volume range.
constexpr float kSilentDecibels = -80.0f;

float StoredVolume(IDeviceStorageService* storage, std::string_view key) {
    if (storage == nullptr)
        return 1.0f;
    const float stored = storage->GetFloat(key, 1.0f);
    // Only non-finite values are replaced; a stored 3 is returned as it is and is clamped later in
    // ChannelDecibels.
    return std::isfinite(stored) ? stored : 1.0f;
}

} // namespace

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// AudioChannel.
const AudioChannel kMusicChannel{kMusicEnabledKey,
                                 kMusicVolumeKey,
                                 engine::AudioMixer::kMusicVolume,
                                 &MetaMatcher::MusicEnabled,
                                 &MetaMatcher::MusicVolume,
                                 [](MetaContext& meta) { return meta.isMusicEnabled(); },
                                 [](MetaContext& meta) -> const float* {
                                     // Points at the component's own value, so it should be read
                                     // at once and not kept across a replace or removal.
                                     return meta.hasMusicVolume() ? &meta.musicVolume().value : nullptr;
                                 }};

const AudioChannel kSfxChannel{kSfxEnabledKey,
                               kSfxVolumeKey,
                               engine::AudioMixer::kSfxVolume,
                               &MetaMatcher::SoundEffectsEnabled,
                               &MetaMatcher::SoundEffectsVolume,
                               [](MetaContext& meta) { return meta.isSoundEffectsEnabled(); },
                               [](MetaContext& meta) -> const float* {
                                   return meta.hasSoundEffectsVolume() ? &meta.soundEffectsVolume().value
                                                                       : nullptr;
                               }};

float ChannelDecibels(bool enabled, float volume) {
    if (!enabled)
        return kSilentDecibels;
    // Must come before the clamp, which would let NaN through. Infinities of either sign also
    // become full volume here.
    const float known = std::isfinite(volume) ? volume : 1.0f;
    // The negated constant is the 80 dB span: volume 0.5 gives 0.5 * 80 - 80 = -40 dB, while 2 is
    // clamped to 1 and gives 0 dB.
    return std::clamp(known, 0.0f, 1.0f) * -kSilentDecibels + kSilentDecibels;
}

void InitializeSoundSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IDeviceStorageService>());
}

void InitializeSoundSystem::Initialize() {
    MetaContext& meta = _contexts.meta();
    meta.ReplaceMusicVolume(StoredVolume(_storage, kMusicVolumeKey));
    meta.ReplaceSoundEffectsVolume(StoredVolume(_storage, kSfxVolumeKey));
    // Without storage both switches are on, in line with the full volume StoredVolume returns in
    // that case.
    meta.isMusicEnabled(_storage == nullptr || _storage->GetBool(kMusicEnabledKey, true));
    meta.isSoundEffectsEnabled(_storage == nullptr || _storage->GetBool(kSfxEnabledKey, true));
}

// Keeps a reference to the channel, so it must outlive the system, as the two global channels do.
AudioChannelSystem::AudioChannelSystem(Contexts& contexts, const AudioChannel& channel)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts)
    , _channel(channel) {}

std::unique_ptr<ecs::Collector<MetaEntity>>
AudioChannelSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::AnyOf({_channel.enabledMatcher(), _channel.volumeMatcher()}),
                                   ecs::GroupEvent::Added);
}

void UpdateChannelVolumeSystem::Inject(engine::InjectContext& context) {
    // The audio device is optional: without one the mixer stays null and Execute changes nothing.
    auto* device = context.TryResolve<engine::AudioDevice>();
    Init(device != nullptr ? &device->mixer() : nullptr);
}

void UpdateChannelVolumeSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    const float* volume = _channel.volume(meta);
    if (_mixer != nullptr)
        _mixer->SetFloat(_channel.mixerParameter,
                         ChannelDecibels(_channel.isEnabled(meta), volume != nullptr ? *volume : 1.0f));
}

void SaveChannelVolumeSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IDeviceStorageService>());
}

void SaveChannelVolumeSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    if (_storage == nullptr)
        return;
    MetaContext& meta = _contexts.meta();
    _storage->SetBool(_channel.enabledKey, _channel.isEnabled(meta));
    // Without a volume component the stored volume is left as it was, while the switch is still
    // written.
    if (const float* volume = _channel.volume(meta))
        _storage->SetFloat(_channel.volumeKey, *volume);
}

CoreAudioSystems::CoreAudioSystems(Contexts& contexts)
    : InjectableFeature("CoreAudioSystems") {
    Add(std::make_unique<InitializeSoundSystem>(contexts));
    Add(std::make_unique<UpdateMusicVolumeSystem>(contexts));
    Add(std::make_unique<UpdateSfxVolumeSystem>(contexts));
    Add(std::make_unique<SaveMusicVolumeSystem>(contexts));
    Add(std::make_unique<SaveSfxVolumeSystem>(contexts));
}

} // namespace Ostrel
