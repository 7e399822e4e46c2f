#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Ui/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Common {

// A table of sprites by id, filled in the data.
struct SpriteDictionary : engine::Asset {
    struct Entry {
        std::string id;
        engine::AssetRef<engine::Sprite> sprite;

        static void DescribeFields(engine::FieldTable<Entry>& fields);
    };

    // The design's field name.
    std::vector<Entry> _list; // NOLINT(readability-identifier-naming): named by the game's design

    static void DescribeFields(engine::FieldTable<SpriteDictionary>& fields);

    // The sprite of the first entry with exactly this id; null when none has it.
    engine::Sprite* GetById(std::string_view id) const;
};

} // namespace Ostrel::Common
