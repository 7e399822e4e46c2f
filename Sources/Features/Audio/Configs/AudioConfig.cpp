/*
 * Registers the fields of the audio configuration and its nested types in field tables, pairing a
 * name with a member and sometimes a description. The nested types describe themselves separately
 * from the asset that holds them. A new member needs an entry here to be part of its table.
 */
#include "Sources/Features/Audio/Configs/AudioConfig.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"

namespace Ostrel {

void AudioConfig::Clips::DescribeFields(engine::FieldTable<Clips>& fields) {
    fields.Add("buttonClick", &Clips::buttonClick);
    fields.Add("buttonClickError", &Clips::buttonClickError);
    fields.Add("windowOpened", &Clips::windowOpened);
    fields.Add("windowClosed", &Clips::windowClosed);
    fields.Add("playerWin", &Clips::playerWin);
    fields.Add("playerLose", &Clips::playerLose);
    fields.Add("ultimateAttack", &Clips::ultimateAttack);
}

// The clips above are direct asset references, so this per-clip volume does not apply to them.
void AudioConfig::Clip::DescribeFields(engine::FieldTable<Clip>& fields) {
    fields.Add("audioClip", &Clip::audioClip);
    fields.Add("volume", &Clip::volume);
}

void AudioConfig::DescribeFields(engine::FieldTable<AudioConfig>& fields) {
    fields.Add("clips", &AudioConfig::clips, "The game's standard sounds");
    fields.Add("masterOutput", &AudioConfig::masterOutput, "Master group");
    fields.Add("musicOutput", &AudioConfig::musicOutput, "Group of music sounds");
    fields.Add("sfxOutput", &AudioConfig::sfxOutput, "Group of every other pooled sound");
    fields.Add("localPlayerVolume", &AudioConfig::localPlayerVolume);
    fields.Add("remotePlayerVolume", &AudioConfig::remotePlayerVolume);
}

} // namespace Ostrel
