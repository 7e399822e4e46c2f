#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioGroup.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

// The game's standard sounds and the mixer groups pooled sounds play into.
// Any clip may be unset; an unset clip plays nothing.
struct AudioConfig : engine::Asset {
    struct Clips {
        engine::AssetRef<engine::AudioClip> buttonClick;
        engine::AssetRef<engine::AudioClip> buttonClickError;
        engine::AssetRef<engine::AudioClip> windowOpened;
        engine::AssetRef<engine::AudioClip> windowClosed;
        engine::AssetRef<engine::AudioClip> playerWin;
        engine::AssetRef<engine::AudioClip> playerLose;
        engine::AssetRef<engine::AudioClip> ultimateAttack;

        static void DescribeFields(engine::FieldTable<Clips>& fields);
    };

    // Declared with the clips; nothing reads it.
    struct Clip {
        engine::AssetRef<engine::AudioClip> audioClip;
        float volume = 1.0f;

        static void DescribeFields(engine::FieldTable<Clip>& fields);
    };

    Clips clips{};
    engine::AudioGroup masterOutput = engine::AudioGroup::Master; // carried, not read
    engine::AudioGroup musicOutput = engine::AudioGroup::Music;
    engine::AudioGroup sfxOutput = engine::AudioGroup::Sfx;
    float localPlayerVolume = 1.0f;  // carried, not read
    float remotePlayerVolume = 0.5f; // carried, not read

    static void DescribeFields(engine::FieldTable<AudioConfig>& fields);
};

} // namespace Ostrel
