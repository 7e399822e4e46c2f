/*
 * Describes the table's fields to the engine and looks a sprite up by walking the list in order.
 */
#include "_OstrelCommon/Scripts/Util/SpriteDictionary/SpriteDictionary.h"

#include "Engine/Assets/FieldCodecs.h"

namespace Ostrel::Common {

void SpriteDictionary::Entry::DescribeFields(engine::FieldTable<Entry>& fields) {
    fields.Add("id", &Entry::id);
    fields.Add("sprite", &Entry::sprite);
}

void SpriteDictionary::DescribeFields(engine::FieldTable<SpriteDictionary>& fields) {
    fields.Add("_list", &SpriteDictionary::_list);
}

engine::Sprite* SpriteDictionary::GetById(std::string_view id) const {
    for (const auto& entry : _list) {
        // The match is case-sensitive, and a later entry repeating an id is never reached.
        if (entry.id == id) {
            return entry.sprite.get();
        }
    }
    return nullptr;
}

} // namespace Ostrel::Common
