/*
 * Turns a field's shape and JSON value into a row of controls and passes a changed value to the
 * field's set callback, or to the editor's selection for "Edit". The editor picks the first drawer
 * whose IsSupporting accepts the shape and calls its Draw on each drawing. The drawers keep no
 * state between drawings, so what they show comes from the value they are handed.
 */
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/Drawers/TypeDrawers.h"

#include "Engine/Gui/Gui.h"
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/RuntimeConfigEditor.h"

#include <algorithm>

namespace Ostrel::Common::ConfigEditor {

using engine::FieldKind;

bool BoolDrawer::IsSupporting(const engine::FieldShape& type) const {
    return type.kind == FieldKind::Bool;
}

void BoolDrawer::Draw(RuntimeConfigEditor& editor, const EditedField& field) {
    engine::gui::Gui& gui = editor.gui();
    gui.Label(field.shape.name);
    // Anything but a boolean counts as false, so the first press stores true.
    const bool value = field.value.is_boolean() && field.value.get<bool>();
    if (gui.Button(value ? "True" : "False")) {
        field.set(!value);
    }
}

bool PrimitiveDrawer::IsSupporting(const engine::FieldShape& type) const {
    return type.kind == FieldKind::Int || type.kind == FieldKind::Float;
}

void PrimitiveDrawer::Draw(RuntimeConfigEditor& editor, const EditedField& field) {
    editor.gui().Label(field.shape.name);
    editor.DrawPrimitiveInputField(field.shape.kind == FieldKind::Int, field.value, field.set);
}

bool SerializableObjectDrawer::IsSupporting(const engine::FieldShape& type) const {
    return type.kind == FieldKind::AssetReference || type.kind == FieldKind::Record;
}

void SerializableObjectDrawer::Draw(RuntimeConfigEditor& editor, const EditedField& field) {
    engine::gui::Gui& gui = editor.gui();
    gui.Label(field.shape.name);
    if (gui.Button("Edit")) {
        editor.SelectField(field);
    }
}

bool VectorDrawer::IsSupporting(const engine::FieldShape& type) const {
    return type.kind == FieldKind::Vector && (type.components == 2 || type.components == 3);
}

void VectorDrawer::Draw(RuntimeConfigEditor& editor, const EditedField& field) {
    static constexpr const char* kNames[] = {"x", "y", "z"};
    engine::gui::Gui& gui = editor.gui();
    gui.Label(field.shape.name);
    if (!field.value.is_array()) {
        return;
    }
    // The count follows the value's own length; the cap of 3 keeps the index inside kNames.
    const std::size_t count = std::min<std::size_t>(field.value.size(), 3);
    for (std::size_t i = 0; i < count; ++i) {
        gui.Label(engine::Rect{0.0f, 0.0f, 20.0f, 0.0f}, kNames[i]);
        // The whole vector is stored again, since set takes the complete field: with [1, 2, 3] and
        // i = 1, typing 5 stores [1, 5, 3]. Capturing the field by reference relies on
        // DrawPrimitiveInputField calling this before it returns.
        editor.DrawPrimitiveInputField(false, field.value[i], [&field, i](const nlohmann::json& component) {
            nlohmann::json vector = field.value;
            vector[i] = component;
            return field.set(vector);
        });
    }
}

bool EnumDrawer::IsSupporting(const engine::FieldShape& type) const {
    return type.kind == FieldKind::Enum;
}

void EnumDrawer::Draw(RuntimeConfigEditor& editor, const EditedField& field) {
    engine::gui::Gui& gui = editor.gui();
    gui.Label(field.shape.name);
    const std::string current = field.value.is_string() ? field.value.get<std::string>() : std::string();
    // Without the check for empty choices, a press would read choices[0] of an empty list.
    if (gui.Button(current) && !field.shape.choices.empty()) {
        const auto& choices = field.shape.choices;
        const auto found = std::find(choices.begin(), choices.end(), current);
        // With three choices, the one at index 1 leads to (1 + 1) % 3 = 2, and the one at index 2
        // to 3 % 3 = 0.
        const std::size_t next =
            found == choices.end() ? 0
                                   : (static_cast<std::size_t>(found - choices.begin()) + 1) % choices.size();
        field.set(choices[next]);
    }
}

} // namespace Ostrel::Common::ConfigEditor
