#pragma once

#include "Engine/Assets/FieldTable.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace Ostrel::Common {
class RuntimeConfigEditor;
}

namespace Ostrel::Common::ConfigEditor {

// One field of the object the editor shows: what it is, its value as data,
// and how to store a new value (false when the value does not fit).
struct EditedField {
    const engine::FieldShape& shape;
    nlohmann::json value;
    std::function<bool(const nlohmann::json&)> set;
};

// Draws the row of one kind of field.
class ITypeDrawer {
public:
    virtual ~ITypeDrawer() = default;
    virtual bool IsSupporting(const engine::FieldShape& type) const = 0;
    virtual void Draw(RuntimeConfigEditor& editor, const EditedField& field) = 0;
};

} // namespace Ostrel::Common::ConfigEditor
