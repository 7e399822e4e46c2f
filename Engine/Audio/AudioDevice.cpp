/*
 * Turns play requests into calls on the output, with each gain worked out as the made-safe volume
 * times the group's mixer gain. Started voices live in reusable slots, and an id names both a slot
 * and its generation, so an old id stops matching once its slot is taken again. A mixer change
 * calls back into the device, which sends new gains for the live voices. Clip lengths are cached
 * by file path.
 */
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/WavFile.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace engine {

namespace {

constexpr unsigned kSlotBits = 32;

// Packs the slot into the low 32 bits and the generation above it. Slot 3 in generation 2 gives 2
// * 2^32 + 3 = 8589934595, which Find splits again.
VoiceId MakeId(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<VoiceId>(generation) << kSlotBits) | slot;
}

// A volume that is not a number plays silent rather than poisoning the mix.
float SafeVolume(float volume) {
    return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
}

} // namespace

AudioDevice::AudioDevice(std::shared_ptr<AudioOutput> output, Log* log, std::string contentRoot)
    : output_(std::move(output))
    , log_(log)
    , contentRoot_(std::move(contentRoot)) {
    // The callback holds `this`, which stays valid because the device cannot be copied and owns
    // the mixer. Setting another callback on the mixer would cut live voices off from level
    // changes.
    mixer_.SetOnChanged([this](std::string_view parameter, float decibels) {
        if (log_ != nullptr)
            log_->Info(kLogSource, "{} set to {} dB", parameter, decibels);
        Regain();
    });
}

std::string AudioDevice::ClipPath(const AudioClip& clip) const {
    if (clip.file.empty())
        return {};
    return (std::filesystem::path(contentRoot_) / clip.file).string();
}

float AudioDevice::ClipLength(const AudioClip& clip) {
    if (clip.file.empty())
        return clip.length;
    // The key is the file and not the clip, so clips that share a file share one header read.
    if (auto known = lengths_.find(clip.file); known != lengths_.end())
        return known->second;
    std::string error;
    const std::optional<WavInfo> info = ReadWavFile(ClipPath(clip), error);
    if (!info && log_ != nullptr)
        log_->Error(kLogSource, "clip {} does not read: {}", clip.id(), error);
    // A failed read is cached as 0 as well, which keeps later calls from opening the file and
    // logging again.
    const float length = info ? info->length() : 0.0f;
    lengths_.emplace(clip.file, length);
    return length;
}

AudioDevice::Voice* AudioDevice::Find(VoiceId voice) {
    const auto slot = static_cast<std::uint32_t>(voice & 0xFFFFFFFFU);
    const auto generation = static_cast<std::uint32_t>(voice >> kSlotBits);
    if (slot >= voices_.size())
        return nullptr;
    Voice& found = voices_[slot];
    // A stopped voice keeps its generation until the slot is reused, so both checks are needed:
    // `live` rejects it before reuse and the generation rejects it afterwards.
    return found.live && found.generation == generation ? &found : nullptr;
}

const AudioDevice::Voice* AudioDevice::Find(VoiceId voice) const {
    return const_cast<AudioDevice*>(this)->Find(voice);
}

void AudioDevice::PlayOneShot(const AudioClip& clip, float volume, AudioGroup group) {
    // No voice is recorded for a one-shot, so its gain is fixed here and Regain never updates it.
    output_->PlayOneShot(clip, SafeVolume(volume) * mixer_.Gain(group), group);
}

VoiceId AudioDevice::Start(const AudioClip& clip, float volume, float pitch, bool loop, AudioGroup group) {
    std::uint32_t slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(voices_.size());
        voices_.emplace_back();
    }
    Voice& voice = voices_[slot];
    // Generation 0 is never handed out, so a zero id names no voice.
    ++voice.generation;
    voice.live = true;
    // The volume is kept without the group gain, so it can be combined with a new level later.
    // Storing the product would apply the mixer twice.
    voice.volume = SafeVolume(volume);
    voice.group = group;
    const VoiceId id = MakeId(slot, voice.generation);
    output_->StartVoice(id, clip, voice.volume * mixer_.Gain(group), pitch, loop, group);
    return id;
}

void AudioDevice::SetVolume(VoiceId id, float volume) {
    Voice* voice = Find(id);
    if (voice == nullptr)
        return;
    voice->volume = SafeVolume(volume);
    output_->SetVoiceGain(id, voice->volume * mixer_.Gain(voice->group));
}

void AudioDevice::SetGroup(VoiceId id, AudioGroup group) {
    Voice* voice = Find(id);
    if (voice == nullptr || voice->group == group)
        return;
    voice->group = group;
    output_->SetVoiceGain(id, voice->volume * mixer_.Gain(group));
}

void AudioDevice::Stop(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr)
        return;
    // The slot becomes free for the next Start. A second Stop with the same id fails in Find, so
    // the slot cannot enter the free list twice.
    voice->live = false;
    freeSlots_.push_back(static_cast<std::uint32_t>(id & 0xFFFFFFFFU));
    output_->StopVoice(id);
}

int AudioDevice::LiveVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.live; }));
}

// Resends the gain of each live voice from its stored volume. With volume 0.5 and the music group
// at -20 dB, a music voice gets 0.5 * 0.1 = 0.05.
void AudioDevice::Regain() {
    for (std::size_t slot = 0; slot < voices_.size(); ++slot) {
        const Voice& voice = voices_[slot];
        if (voice.live)
            output_->SetVoiceGain(MakeId(static_cast<std::uint32_t>(slot), voice.generation),
                                  voice.volume * mixer_.Gain(voice.group));
    }
}

} // namespace engine
