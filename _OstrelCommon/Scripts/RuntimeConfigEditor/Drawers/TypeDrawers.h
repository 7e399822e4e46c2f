#pragma once

#include "_OstrelCommon/Scripts/RuntimeConfigEditor/Drawers/ITypeDrawer.h"

namespace Ostrel::Common::ConfigEditor {

// A button "True" or "False"; pressing stores the other value.
class BoolDrawer final : public ITypeDrawer {
public:
    bool IsSupporting(const engine::FieldShape& type) const override;
    void Draw(RuntimeConfigEditor& editor, const EditedField& field) override;
};

// A text field for a whole or a floating-point number.
class PrimitiveDrawer final : public ITypeDrawer {
public:
    bool IsSupporting(const engine::FieldShape& type) const override;
    void Draw(RuntimeConfigEditor& editor, const EditedField& field) override;
};

// A button "Edit" that shows the referenced asset or the nested record next.
class SerializableObjectDrawer final : public ITypeDrawer {
public:
    bool IsSupporting(const engine::FieldShape& type) const override;
    void Draw(RuntimeConfigEditor& editor, const EditedField& field) override;
};

// A text field per component of a 2D or 3D vector.
class VectorDrawer final : public ITypeDrawer {
public:
    bool IsSupporting(const engine::FieldShape& type) const override;
    void Draw(RuntimeConfigEditor& editor, const EditedField& field) override;
};

// A button with the value's name; pressing stores the next declared value,
// the first after the last (and for a value that is not declared).
class EnumDrawer final : public ITypeDrawer {
public:
    bool IsSupporting(const engine::FieldShape& type) const override;
    void Draw(RuntimeConfigEditor& editor, const EditedField& field) override;
};

} // namespace Ostrel::Common::ConfigEditor
