#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Audio/AudioClip.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

// The game's standard sounds. Any of them may be unset; an unset clip plays
// nothing.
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

    Clips clips{};

    static void DescribeFields(engine::FieldTable<AudioConfig>& fields);
};

} // namespace Ostrel
