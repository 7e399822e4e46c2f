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

void AudioConfig::DescribeFields(engine::FieldTable<AudioConfig>& fields) {
    fields.Add("clips", &AudioConfig::clips, "The game's standard sounds");
}

} // namespace Ostrel
