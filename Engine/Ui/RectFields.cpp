#include "Engine/Assets/Fields.h"
#include "Engine/Ui/Rect.h"

namespace engine {

void Rect::DescribeFields(FieldTable<Rect>& fields) {
    fields.Add("x", &Rect::x);
    fields.Add("y", &Rect::y);
    fields.Add("width", &Rect::width);
    fields.Add("height", &Rect::height);
}

void RectOffset::DescribeFields(FieldTable<RectOffset>& fields) {
    fields.Add("left", &RectOffset::left);
    fields.Add("right", &RectOffset::right);
    fields.Add("top", &RectOffset::top);
    fields.Add("bottom", &RectOffset::bottom);
}

} // namespace engine
