/*
 * Plays a clip for a scene object by holding one voice on the audio device and keeping a clock of
 * its own beside it. Play starts the voice, and Update advances the clock until a non-looping clip
 * runs out and Stop is called, so the playing state also works without a device. Playback calls
 * reach the device through device(), which gives null once the device's lifetime token has
 * expired.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"

#include <algorithm>

namespace engine {

// The copy takes the settings and the device but not the playing state, position or voice, so a
// clone starts silent and cannot stop the voice of its original.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other)
    , IInjectable(other)
    , clip(other.clip)
    , outputGroup(other.outputGroup)
    , device_(other.device_)
    , deviceLifetime_(other.deviceLifetime_)
    , volume_(other.volume_)
    , pitch_(other.pitch_)
    , loop_(other.loop_) {}

void AudioSource::DescribeFields(FieldTable<AudioSource>& fields) {
    fields.Add("clip", &AudioSource::clip);
    fields.Add("outputGroup", &AudioSource::outputGroup, "Mixer group the source plays into");
    fields.Add("volume", &AudioSource::volume_);
    fields.Add("pitch", &AudioSource::pitch_);
    fields.Add("loop", &AudioSource::loop_);
}

void AudioSource::Inject(InjectContext& context) {
    if (AudioDevice* found = context.TryResolve<AudioDevice>())
        SetDevice(found);
}

void AudioSource::SetDevice(AudioDevice* device) {
    device_ = device;
    deviceLifetime_ = device != nullptr ? device->lifetime() : std::weak_ptr<const void>();
}

void AudioSource::SetVolume(float value) {
    volume_ = value;
    if (AudioDevice* live = playing_ ? device() : nullptr)
        live->SetVolume(voice_, value);
}

void AudioSource::SetOutputGroup(AudioGroup group) {
    outputGroup = group;
    if (AudioDevice* live = playing_ ? device() : nullptr)
        live->SetGroup(voice_, group);
}

void AudioSource::Play() {
    // Stopping first ends the old voice while voice_ still names it; a source without a clip is
    // left stopped.
    Stop();
    if (!clip)
        return;
    playing_ = true;
    position_ = 0.0f;
    if (AudioDevice* live = device())
        voice_ = live->Start(*clip, volume_, pitch_, loop_, outputGroup);
}

void AudioSource::Stop() {
    if (!playing_)
        return;
    playing_ = false;
    if (AudioDevice* live = device())
        live->Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (AudioDevice* live = device())
        live->PlayOneShot(oneShot, volume_ * volumeScale, outputGroup);
}

void AudioSource::Update() {
    if (!playing_)
        return;
    // Sound runs on real time: a paused game (time scale 0) keeps it playing.
    position_ += runtime().time().unscaledDeltaTime() * std::max(pitch_, 0.0f);
    // A missing clip counts as length 0, which stops a non-looping source here. A looping one
    // keeps the remainder: position 2.3 in a 2 second clip becomes 0.3.
    float length = 0.0f;
    if (clip)
        length = device() != nullptr ? device()->ClipLength(*clip) : clip->length;
    if (!loop_ && position_ >= length)
        Stop();
    else if (loop_ && length > 0.0f)
        position_ = std::fmod(position_, length);
}

} // namespace engine
