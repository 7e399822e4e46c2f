/*
 * Hands the four insets of a rectangle offset to the field table, each under its member's name.
 */
#include "Engine/Assets/Fields.h"
#include "Engine/Ui/Rect.h"

namespace engine {

void RectOffset::DescribeFields(FieldTable<RectOffset>& fields) {
    fields.Add("left", &RectOffset::left);
    fields.Add("right", &RectOffset::right);
    fields.Add("top", &RectOffset::top);
    fields.Add("bottom", &RectOffset::bottom);
}

} // namespace engine
