#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioGroup.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

#include <memory>

namespace engine {

class AudioDevice;
template <typename T>
class FieldTable;

// A sound emitter on a scene object: a clip with volume, pitch, looping and
// an output group, played and stopped through the game's audio device. It
// plays for the clip's length of real time divided by its pitch (forever when
// looping); a source that is deactivated or destroyed stops. Without a device
// (not injected) it keeps the same playing state and makes no sound.
class AudioSource final : public Cloneable<AudioSource, Behaviour>, public IInjectable {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    AssetRef<AudioClip> clip;
    AudioGroup outputGroup = AudioGroup::Master;

    void Inject(InjectContext& context) override;
    void SetDevice(AudioDevice* device);

    float volume() const { return volume_; }
    void SetVolume(float value);
    float pitch() const { return pitch_; }
    void SetPitch(float value) { pitch_ = value; }
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    void SetOutputGroup(AudioGroup group);

    // Starts `clip` from its beginning (restarting it when it plays); no clip
    // plays nothing.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float playbackTime() const { return position_; }
    // Plays a clip once at volume times `volumeScale`, beside whatever this
    // source plays; one-shots that overlap mix.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    static void DescribeFields(FieldTable<AudioSource>& fields);

protected:
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    // The device while it lives, else null.
    AudioDevice* device() const { return deviceLifetime_.expired() ? nullptr : device_; }

    AudioDevice* device_ = nullptr;
    std::weak_ptr<const void> deviceLifetime_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    float position_ = 0.0f;
    VoiceId voice_ = 0;
};

} // namespace engine
