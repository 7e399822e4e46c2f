/*
 * Maps voices and one-shots onto SDL_mixer channels. Starting a sound goes through PlayOn, which
 * loads the clip's chunk on first use, picks a free channel and sets its volume. Two tables tie
 * voices to channels: channels_ gives the channel a voice started on, and owners_ gives the voice
 * that channel now belongs to, with 0 for none. ChannelOf believes an entry only when both agree,
 * since the mixer reuses channels whose sound has ended.
 */
#include "Engine/Audio/SdlMixerAudioOutput.h"

#include "Engine/Audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace engine {

namespace detail {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

struct SdlChunks {
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> byPath;
};

} // namespace detail

namespace {

constexpr int kInitialChannels = 16;
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

// Scales a linear gain to the mixer's range: 0.5 gives 64 and 2.0 gives 128. NaN and infinity
// become 0. Negative gains must be clamped because Mix_Volume takes a negative volume as a query
// and changes nothing.
int ToChannelVolume(float gain) {
    const float clamped = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

} // namespace

SdlMixerAudioOutput::SdlMixerAudioOutput(std::string contentRoot)
    : contentRoot_(std::move(contentRoot))
    , chunks_(std::make_unique<detail::SdlChunks>()) {}

std::unique_ptr<SdlMixerAudioOutput> SdlMixerAudioOutput::Open(const std::string& contentRoot,
                                                               std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        error = Mix_GetError();
        // The audio subsystem is already up here, so it is shut down again before giving up; no
        // object exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kInitialChannels);
    std::unique_ptr<SdlMixerAudioOutput> output(new SdlMixerAudioOutput(contentRoot));
    // owners_ must have one slot per allocated channel, because PlayOn and ChannelOf index it by
    // channel number without a range check.
    output->owners_.assign(kInitialChannels, 0);
    return output;
}

SdlMixerAudioOutput::~SdlMixerAudioOutput() {
    // Channels stop first because they play straight from the chunks freed next.
    Mix_HaltChannel(-1);
    chunks_.reset(); // chunks go before the device closes
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudioOutput::PlayOn(const AudioClip& clip, float gain, bool loop) {
    if (clip.file.empty())
        return -1;
    const std::string path = (std::filesystem::path(contentRoot_) / clip.file).string();
    // The lookup inserts an empty slot for a new path. If loading fails, the slot is erased, and a
    // later play tries the file again.
    auto& chunk = chunks_->byPath[path];
    if (!chunk) {
        chunk.reset(Mix_LoadWAV(path.c_str()));
        if (!chunk) {
            chunks_->byPath.erase(path);
            return -1;
        }
    }
    int channel = Mix_PlayChannel(-1, chunk.get(), loop ? -1 : 0);
    if (channel < 0) {
        // Every channel sounds: make room and try once more.
        const int count = static_cast<int>(owners_.size()) * 2;
        // Doubling the channels, 16 to 32 the first time, keeps the sounds already playing;
        // owners_ grows with them.
        Mix_AllocateChannels(count);
        owners_.resize(static_cast<std::size_t>(count), 0);
        channel = Mix_PlayChannel(-1, chunk.get(), loop ? -1 : 0);
        if (channel < 0)
            return -1;
    }
    Mix_Volume(channel, ToChannelVolume(gain));
    // Clears the last owner, so a voice that ended on this channel can no longer change or stop
    // the new sound. StartVoice then writes its own id; a one-shot leaves 0.
    owners_[static_cast<std::size_t>(channel)] = 0;
    return channel;
}

int SdlMixerAudioOutput::ChannelOf(VoiceId voice) const {
    auto found = channels_.find(voice);
    if (found == channels_.end())
        return -1;
    // A channel whose voice ended may carry another sound now.
    const int channel = found->second;
    return owners_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

void SdlMixerAudioOutput::PlayOneShot(const AudioClip& clip, float gain, AudioGroup /*group*/) {
    PlayOn(clip, gain, false);
}

void SdlMixerAudioOutput::StartVoice(VoiceId voice, const AudioClip& clip, float gain, float /*pitch*/,
                                     bool loop, AudioGroup /*group*/) {
    const int channel = PlayOn(clip, gain, loop);
    if (channel < 0)
        return;
    owners_[static_cast<std::size_t>(channel)] = voice;
    channels_[voice] = channel;
}

void SdlMixerAudioOutput::SetVoiceGain(VoiceId voice, float gain) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_Volume(channel, ToChannelVolume(gain));
}

void SdlMixerAudioOutput::StopVoice(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        owners_[static_cast<std::size_t>(channel)] = 0;
    }
    // The entry goes even when the channel has passed to another sound, since a voice that ends by
    // itself leaves its entry behind.
    channels_.erase(voice);
}

int SdlMixerAudioOutput::PlayingChannels() const {
    return Mix_Playing(-1);
}

std::optional<int> SdlMixerAudioOutput::VoiceVolume(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A finished voice still owns its channel until another sound takes it, so ownership alone
    // does not show that it sounds.
    if (channel < 0 || Mix_Playing(channel) == 0)
        return std::nullopt;
    // A volume of -1 asks for the current value without changing it.
    return Mix_Volume(channel, -1);
}

} // namespace engine
