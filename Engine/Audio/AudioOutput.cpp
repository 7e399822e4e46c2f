/*
 * Records each output call as an entry in played_, in call order and stamped with the current
 * time, and logs starts, one-shots and stops when a log is set. Gain and stop calls carry only a
 * voice id, so their clip and group are looked up from the entry that started the voice.
 */
#include "Engine/Audio/AudioOutput.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace engine {

namespace {

std::string_view GroupName(AudioGroup group) {
    for (const auto& [name, value] : kAudioGroups)
        if (value == group)
            return name;
    return "?";
}

} // namespace

// Without a time source every entry is stamped 0, so only the order of entries tells them apart.
double RecordingAudioOutput::Now() const {
    return time_ != nullptr ? time_->realtimeSinceStartup() : 0.0;
}

const RecordingAudioOutput::Played* RecordingAudioOutput::Started(VoiceId voice) const {
    // Searches from the newest entry back, so if an id was started more than once the latest start
    // wins.
    auto found = std::find_if(played_.rbegin(), played_.rend(),
                              [voice](const Played& p) { return p.kind == Kind::Start && p.voice == voice; });
    return found == played_.rend() ? nullptr : &*found;
}

void RecordingAudioOutput::PlayOneShot(const AudioClip& clip, float gain, AudioGroup group) {
    played_.push_back({Kind::OneShot, &clip, clip.id(), gain, group, 0, Now()});
    if (log_ != nullptr)
        log_->Info(kLogSource, "one-shot {} on {} at gain {:.2f}", clip.id(), GroupName(group), gain);
}

void RecordingAudioOutput::StartVoice(VoiceId voice, const AudioClip& clip, float gain, float /*pitch*/,
                                      bool loop, AudioGroup group) {
    played_.push_back({Kind::Start, &clip, clip.id(), gain, group, voice, Now()});
    if (log_ != nullptr)
        log_->Info(kLogSource, "play {} on {} at gain {:.2f}{}", clip.id(), GroupName(group), gain,
                   loop ? ", looping" : "");
}

void RecordingAudioOutput::SetVoiceGain(VoiceId voice, float gain) {
    const Played* started = Started(voice);
    // The new entry is fully built from `started` before push_back runs, since growing the list
    // may move what it points to. The group is the one the voice started with, even after a group
    // change, because only the gain arrives here. An unknown voice is still recorded, with a null
    // clip, an empty id and the master group.
    played_.push_back({Kind::Gain, started != nullptr ? started->clip : nullptr,
                       started != nullptr ? started->id : std::string(), gain,
                       started != nullptr ? started->group : AudioGroup::Master, voice, Now()});
}

void RecordingAudioOutput::StopVoice(VoiceId voice) {
    const Played* started = Started(voice);
    const AudioClip* clip = started != nullptr ? started->clip : nullptr;
    std::string id = started != nullptr ? started->id : std::string();
    const AudioGroup group = started != nullptr ? started->group : AudioGroup::Master;
    // Logging comes before the entry is added because the id is moved into that entry.
    if (log_ != nullptr)
        log_->Info(kLogSource, "stop {}", id);
    played_.push_back({Kind::Stop, clip, std::move(id), 0.0f, group, voice, Now()});
}

std::vector<RecordingAudioOutput::Played> RecordingAudioOutput::Of(Kind kind) const {
    std::vector<Played> result;
    std::copy_if(played_.begin(), played_.end(), std::back_inserter(result),
                 [kind](const Played& p) { return p.kind == kind; });
    return result;
}

} // namespace engine
