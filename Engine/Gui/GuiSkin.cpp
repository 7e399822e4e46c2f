/*
 * Lists the fields of styles and skins for the field table, with range checks on the font sizes,
 * and looks styles up by name.
 */
#include "Engine/Gui/GuiSkin.h"

#include "Engine/Assets/FieldCodecs.h"

namespace engine::gui {

void GuiStyle::DescribeFields(FieldTable<GuiStyle>& fields) {
    fields.Add("name", &GuiStyle::name);
    fields.AddChecked(
        "fontSize", &GuiStyle::fontSize, [](int size) { return size >= 0; }, "a font size of 0 or more");
    fields.Add("textColor", &GuiStyle::textColor);
    fields.Add("background", &GuiStyle::background);
    fields.Add("padding", &GuiStyle::padding);
}

void GuiSkin::DescribeFields(FieldTable<GuiSkin>& fields) {
    // Must be above 0, unlike a style's own size, because a style's 0 falls back to this value.
    fields.AddChecked(
        "defaultFontSize", &GuiSkin::defaultFontSize, [](int size) { return size > 0; },
        "a font size above 0");
    fields.Add("label", &GuiSkin::label);
    fields.Add("button", &GuiSkin::button);
    fields.Add("textField", &GuiSkin::textField);
    fields.Add("styles", &GuiSkin::styles);
}

// Named styles are searched first, so an entry called "button" hides the control's own style, and
// the first of two equal names wins. The pointer refers into this skin, so adding to `styles` can
// invalidate it.
const GuiStyle* GuiSkin::Find(std::string_view name) const {
    for (const GuiStyle& style : styles) {
        if (style.name == name) {
            return &style;
        }
    }
    if (name == label.name) {
        return &label;
    }
    if (name == button.name) {
        return &button;
    }
    if (name == textField.name) {
        return &textField;
    }
    return nullptr;
}

} // namespace engine::gui
