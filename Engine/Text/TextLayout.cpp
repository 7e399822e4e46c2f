#include "Engine/Text/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {
struct Glyph {
    float advance = 0.0f;
    bool space = false;
    bool lineBreak = false;
};

std::vector<Glyph> Glyphs(const std::vector<TextRun>& runs, const TextStyle& style,
                          const ITextMetrics& metrics) {
    std::vector<Glyph> glyphs;
    for (const TextRun& run : runs) {
        switch (run.kind) {
        case TextRun::Kind::LineBreak:
            glyphs.push_back({0.0f, false, true});
            break;
        case TextRun::Kind::Sprite:
            glyphs.push_back({metrics.SpriteAdvance(run.text, style) + style.characterSpacing, false, false});
            break;
        case TextRun::Kind::Characters:
            for (const char32_t c : DecodeUtf8(run.text))
                glyphs.push_back(
                    {metrics.Advance(c, style) + style.characterSpacing, c == U' ' || c == U'\t', false});
            break;
        }
    }
    return glyphs;
}
} // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextStyle& style,
                            const ITextMetrics& metrics, float maxWidth) {
    TextLayoutResult result;
    result.vertical = metrics.Vertical(style);
    const std::vector<Glyph> glyphs = Glyphs(runs, style, metrics);
    if (glyphs.empty())
        return result;
    const bool wrap = style.wordWrapping && maxWidth < kNoWrapping;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    float lineWidth = 0.0f; // including trailing spaces
    float trailingSpaces = 0.0f;
    float widthBeforeBreak = 0.0f; // the line's content before its last spaces
    std::size_t resumeAt = kNone;  // first glyph after those spaces
    auto endLine = [&](float width) {
        result.lineWidths.push_back(width);
        lineWidth = 0.0f;
        trailingSpaces = 0.0f;
        resumeAt = kNone;
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        if (glyph.lineBreak) {
            endLine(lineWidth - trailingSpaces);
            continue;
        }
        if (glyph.space) {
            lineWidth += glyph.advance;
            trailingSpaces += glyph.advance;
            widthBeforeBreak = lineWidth - trailingSpaces;
            resumeAt = i + 1;
            continue;
        }
        if (wrap && resumeAt != kNone && lineWidth + glyph.advance > maxWidth + 1e-4f) {
            const std::size_t from = resumeAt;
            endLine(widthBeforeBreak);
            for (std::size_t k = from; k < i; ++k)
                lineWidth += glyphs[k].advance;
        }
        lineWidth += glyph.advance;
        trailingSpaces = 0.0f;
    }
    endLine(lineWidth - trailingSpaces);
    result.width = *std::max_element(result.lineWidths.begin(), result.lineWidths.end());
    const auto lines = static_cast<float>(result.lineWidths.size());
    result.height = lines * result.vertical.lineHeight + (lines - 1.0f) * style.lineSpacing;
    return result;
}

TextPlacement PlaceText(const TextLayoutResult& layout, const Rect& area, TextAlignment alignment) {
    TextPlacement placement;
    const float top = area.y + area.height;
    const float centre = area.y + area.height * 0.5f;
    const VerticalMetrics& v = layout.vertical;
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
