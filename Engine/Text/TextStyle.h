#pragma once

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <typename T>
class FieldTable;

// Where a label's lines sit: a row (vertical placement) and a column
// (horizontal placement).
//
// Rows: Top puts the first line's ascent at the top edge, Bottom the last
// line's descent at the bottom edge and Middle centres the block; Baseline,
// Midline and Capline put the first line's baseline, midline (half the cap
// height) or cap line on the rectangle's horizontal centre line.
enum class TextRow { Top, Middle, Bottom, Baseline, Midline, Capline };
enum class TextColumn { Left, Center, Right };

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    BaselineLeft,
    Baseline,
    BaselineRight,
    MidlineLeft,
    Midline,
    MidlineRight,
    CaplineLeft,
    Capline,
    CaplineRight,
};
inline constexpr std::pair<std::string_view, TextAlignment> kTextAlignments[] = {
    {"TopLeft", TextAlignment::TopLeft},
    {"Top", TextAlignment::Top},
    {"TopRight", TextAlignment::TopRight},
    {"Left", TextAlignment::Left},
    {"Center", TextAlignment::Center},
    {"Right", TextAlignment::Right},
    {"BottomLeft", TextAlignment::BottomLeft},
    {"Bottom", TextAlignment::Bottom},
    {"BottomRight", TextAlignment::BottomRight},
    {"BaselineLeft", TextAlignment::BaselineLeft},
    {"Baseline", TextAlignment::Baseline},
    {"BaselineRight", TextAlignment::BaselineRight},
    {"MidlineLeft", TextAlignment::MidlineLeft},
    {"Midline", TextAlignment::Midline},
    {"MidlineRight", TextAlignment::MidlineRight},
    {"CaplineLeft", TextAlignment::CaplineLeft},
    {"Capline", TextAlignment::Capline},
    {"CaplineRight", TextAlignment::CaplineRight},
};
constexpr const auto& EnumEntries(TextAlignment) {
    return kTextAlignments;
}

constexpr TextRow RowOf(TextAlignment alignment) {
    return static_cast<TextRow>(static_cast<int>(alignment) / 3);
}
constexpr TextColumn ColumnOf(TextAlignment alignment) {
    return static_cast<TextColumn>(static_cast<int>(alignment) % 3);
}
constexpr TextAlignment AlignmentOf(TextRow row, TextColumn column) {
    return static_cast<TextAlignment>(static_cast<int>(row) * 3 + static_cast<int>(column));
}

// Everything about how a label shows its text except the text itself; a
// plain record, so that one label's look can be copied onto another.
struct TextStyle {
    std::string font;       // a font name; empty is the front end's default font
    float fontSize = 36.0f; // the em size in canvas (or world) units
    glm::vec4 color{1.0f};  // of 3D labels (canvas labels use their graphic's colour)
    TextAlignment alignment = TextAlignment::TopLeft;
    bool rightToLeft = false; // the text is shown with its characters in reverse order
    bool richText = true;     // tags in the text are read, not shown
    bool wordWrapping = true;
    float characterSpacing = 0.0f; // extra units after each character
    float lineSpacing = 0.0f;      // extra units between lines
    glm::vec4 margin{0.0f};        // left, top, right, bottom insets of the text area
    std::string spriteAsset;       // where inline sprite tags find their sprites
    int sortingOrder = 0;          // of 3D labels among other 3D drawings

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
    static void DescribeFields(FieldTable<TextStyle>& fields);
};

} // namespace engine
