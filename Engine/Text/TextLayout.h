#pragma once

#include "Engine/Text/RichText.h"
#include "Engine/Text/TextMetrics.h"
#include "Engine/Text/TextStyle.h"
#include "Engine/Ui/Rect.h"

#include <limits>
#include <vector>

namespace engine {

// A label's text broken into lines.
struct TextLayoutResult {
    std::vector<float> lineWidths; // without trailing spaces
    float width = 0.0f;            // the widest line
    float height = 0.0f;           // lines times line height, plus spacing between them
    VerticalMetrics vertical;
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

inline constexpr float kNoWrapping = std::numeric_limits<float>::infinity();

// Lays the runs out for the style. With word wrapping a line breaks after
// the last space that keeps it within `maxWidth`; a word wider than that
// stays whole on its own line. Line breaks always break.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextStyle& style,
                            const ITextMetrics& metrics, float maxWidth = kNoWrapping);

// The size alone, without the widths of every line (and without allocating).
struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
    int lines = 0;
};
TextSize MeasureText(const std::vector<TextRun>& runs, const TextStyle& style, const ITextMetrics& metrics,
                     float maxWidth = kNoWrapping);

// Where laid-out lines sit in a text area, y up: the first line's baseline
// and the left end of each line.
struct TextPlacement {
    float firstBaseline = 0.0f;
    std::vector<float> lineLefts;
};
TextPlacement PlaceText(const TextLayoutResult& layout, const Rect& area, TextAlignment alignment);

} // namespace engine
