/*
 * Turns text runs into line widths, a block size and line positions. LayoutText and MeasureText
 * share one line breaker and one height rule, so equal input gives both the same size; they differ
 * in what they do with each width. PlaceText then works from a LayoutText result and an area,
 * without reading the text again.
 */
#include "Engine/Text/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {
// Breaks the runs into lines and hands each line's width (trailing spaces
// left out) to `line`; returns false when there was no character at all.
template <typename Line>
bool BreakLines(const std::vector<TextRun>& runs, const TextStyle& style, const ITextMetrics& metrics,
                float maxWidth, Line line) {
    const bool wrap = style.wordWrapping && maxWidth < kNoWrapping;
    float lineWidth = 0.0f; // including trailing spaces
    float trailingSpaces = 0.0f;
    float widthBeforeBreak = 0.0f; // the line's content before its last spaces
    float wordWidth = 0.0f;        // the word being read, so far
    bool canBreak = false;         // the line has spaces to break at
    bool any = false;
    // Leaves widthBeforeBreak stale, which is harmless because it is read only while canBreak is
    // true, and `space` sets both together.
    auto endLine = [&](float width) {
        line(width);
        lineWidth = 0.0f;
        trailingSpaces = 0.0f;
        wordWidth = 0.0f;
        canBreak = false;
    };
    // Spaces never start a new line, so those at a line's end may run past maxWidth.
    auto space = [&](float advance) {
        lineWidth += advance;
        trailingSpaces += advance;
        widthBeforeBreak = lineWidth - trailingSpaces;
        wordWidth = 0.0f;
        canBreak = true;
    };
    auto visible = [&](float advance) {
        if (wrap && canBreak && lineWidth + advance > maxWidth + 1e-4f) {
            // Saved first because endLine clears wordWidth.
            const float carried = wordWidth;
            endLine(widthBeforeBreak);
            lineWidth = carried;
            wordWidth = carried;
        }
        lineWidth += advance;
        wordWidth += advance;
        trailingSpaces = 0.0f;
    };
    // Word state outlives a run, so a word spread over several runs moves to the next line whole.
    for (const TextRun& run : runs) {
        any = true;
        switch (run.kind) {
        case TextRun::Kind::LineBreak:
            endLine(lineWidth - trailingSpaces);
            break;
        case TextRun::Kind::Sprite:
            visible(metrics.SpriteAdvance(run.text, style) + style.characterSpacing);
            break;
        case TextRun::Kind::Characters: {
            std::size_t index = 0;
            char32_t c = 0;
            while (NextCodepoint(run.text, index, c)) {
                const float advance = metrics.Advance(c, style) + style.characterSpacing;
                if (c == U' ' || c == U'\t')
                    space(advance);
                else
                    visible(advance);
            }
            break;
        }
        }
    }
    // Closes the last line. A final line break therefore yields one more line of width 0, while an
    // empty run list yields none.
    if (any)
        endLine(lineWidth - trailingSpaces);
    return any;
}

float BlockHeight(int lines, const VerticalMetrics& vertical, const TextStyle& style) {
    const auto count = static_cast<float>(lines);
    // Three lines of height 10 with spacing 2 make 34. Without the zero case, no lines would give
    // minus one spacing.
    return lines > 0 ? count * vertical.lineHeight + (count - 1.0f) * style.lineSpacing : 0.0f;
}
} // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextStyle& style,
                            const ITextMetrics& metrics, float maxWidth) {
    TextLayoutResult result;
    result.vertical = metrics.Vertical(style);
    BreakLines(runs, style, metrics, maxWidth, [&](float width) {
        result.lineWidths.push_back(width);
        result.width = std::max(result.width, width);
    });
    result.height = BlockHeight(result.lineCount(), result.vertical, style);
    return result;
}

TextSize MeasureText(const std::vector<TextRun>& runs, const TextStyle& style, const ITextMetrics& metrics,
                     float maxWidth) {
    TextSize size;
    BreakLines(runs, style, metrics, maxWidth, [&](float width) {
        size.width = std::max(size.width, width);
        ++size.lines;
    });
    size.height = BlockHeight(size.lines, metrics.Vertical(style), style);
    return size;
}

TextPlacement PlaceText(const TextLayoutResult& layout, const Rect& area, TextAlignment alignment) {
    TextPlacement placement;
    const float top = area.y + area.height;
    const float centre = area.y + area.height * 0.5f;
    const VerticalMetrics& v = layout.vertical;
    // In an area from y 0 to 100, a block 20 high with ascent 8 gets its first baseline at 92 for
    // Top, 52 for Middle and 12 for Bottom.
    switch (RowOf(alignment)) {
    case TextRow::Top:
        placement.firstBaseline = top - v.ascent;
        break;
    case TextRow::Middle:
        placement.firstBaseline = centre + layout.height * 0.5f - v.ascent;
        break;
    case TextRow::Bottom:
        placement.firstBaseline = area.y + layout.height - v.ascent;
        break;
    // This row and the two below ignore the block's height: the first line alone is aligned,
    // however many follow.
    case TextRow::Baseline:
        placement.firstBaseline = centre;
        break;
    case TextRow::Midline:
        placement.firstBaseline = centre - v.midline();
        break;
    case TextRow::Capline:
        placement.firstBaseline = centre - v.capHeight;
        break;
    }
    for (const float width : layout.lineWidths) {
        switch (ColumnOf(alignment)) {
        case TextColumn::Left:
            placement.lineLefts.push_back(area.x);
            break;
        case TextColumn::Center:
            placement.lineLefts.push_back(area.x + (area.width - width) * 0.5f);
            break;
        case TextColumn::Right:
            placement.lineLefts.push_back(area.x + area.width - width);
            break;
        }
    }
    return placement;
}

} // namespace engine
