#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine::gui {

// How one kind of control is drawn. A font size of 0 takes the skin's default.
struct GuiStyle {
    std::string name;
    int fontSize = 0;
    glm::vec4 textColor{1.0f};
    glm::vec4 background{0.0f, 0.0f, 0.0f, 0.0f};
    float padding = 0.0f;

    static void DescribeFields(FieldTable<GuiStyle>& fields);
};

// The styles of the immediate-mode GUI: one per control kind and any number
// of named ones that controls and groups ask for by name.
struct GuiSkin : Asset {
    int defaultFontSize = 14;
    GuiStyle label{"label"};
    GuiStyle button{"button"};
    GuiStyle textField{"textfield"};
    std::vector<GuiStyle> styles;

    static void DescribeFields(FieldTable<GuiSkin>& fields);

    // A named style, a control kind's own ("label", "button", "textfield"),
    // or null.
    const GuiStyle* Find(std::string_view name) const;
};

} // namespace engine::gui
