/*
 * Measures a label's text and renders it as plain text, working from parsed runs that are kept
 * between calls. Whether a kept result still holds is decided by comparing what it was made from,
 * not through a changed flag, so text_ and style_ may be written directly. The const methods fill
 * mutable members, so they are not plain reads when threads share a label.
 */
#include "Engine/Text/TextContent.h"

#include "Engine/Text/TextMetrics.h"

#include <algorithm>

namespace engine {

namespace {
std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // For example U+00E9: E9 >> 6 is 3, giving C3, and the low six bits, 29, give A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
} // namespace

const std::vector<TextRun>& TextContent::runs() const {
    if (!parsed_ || parsedRich_ != style_.richText || parsedText_ != text_) {
        // This replaces the contents of runs_, so a reference from an earlier call sees the new
        // runs and iterators into it are lost.
        runs_ = ParseRichText(text_, style_.richText);
        parsedText_ = text_;
        parsedRich_ = style_.richText;
        parsed_ = true;
    }
    return runs_;
}

std::string TextContent::DisplayText() const {
    // A line is a list of shown units: one character, or a whole sprite, so
    // that right-to-left text reverses the order without spelling sprite
    // names backwards.
    std::string out;
    std::vector<std::u32string> line;
    auto flush = [&] {
        // With the units a, b and [Coin], a right-to-left line comes out as [Coin]ba.
        if (style_.rightToLeft)
            std::reverse(line.begin(), line.end());
        for (const std::u32string& unit : line)
            out += EncodeUtf8(unit);
        line.clear();
    };
    for (const TextRun& run : runs()) {
        switch (run.kind) {
        case TextRun::Kind::Characters:
            for (const char32_t c : DecodeUtf8(run.text))
                line.emplace_back(1, c);
            break;
        case TextRun::Kind::Sprite:
            line.push_back(U"[" + DecodeUtf8(run.text) + U"]");
            break;
        case TextRun::Kind::LineBreak:
            flush();
            out += '\n';
            break;
        }
    }
    // The last line has no line break after it to flush it.
    flush();
    return out;
}

TextLayoutResult TextContent::Layout(float width) const {
    // The width is passed on as given, so the caller takes the margins off first, unlike with
    // PreferredHeight.
    return LayoutText(runs(), style_, TextMetrics::Active(), width);
}

bool TextContent::Fresh(const Measured& measured, float width) const {
    // Widths compare exactly and each measurement keeps one result, so asking for two widths in
    // turn measures every time.
    return measured.valid && measured.metrics == &TextMetrics::Active() && measured.width == width &&
           measured.text == text_ && measured.style == style_;
}

void TextContent::Remember(Measured& measured, float width, float value) const {
    measured.valid = true;
    measured.text = text_;
    measured.style = style_;
    measured.metrics = &TextMetrics::Active();
    measured.width = width;
    measured.value = value;
}

float TextContent::PreferredWidth() const {
    if (!Fresh(preferredWidth_, kNoWrapping))
        Remember(preferredWidth_, kNoWrapping,
                 MeasureText(runs(), style_, TextMetrics::Active()).width + style_.margin.x +
                     style_.margin.z);
    return preferredWidth_.value;
}

float TextContent::PreferredHeight(float width) const {
    if (!Fresh(preferredHeight_, width)) {
        const float inner = width - style_.margin.x - style_.margin.z;
        float maxWidth = kNoWrapping;
        // At width 200 with side margins of 10 and 20 the text wraps at 170. When the margins
        // leave nothing, it is measured unwrapped.
        if (inner > 0.0f)
            maxWidth = inner;
        const float height = MeasureText(runs(), style_, TextMetrics::Active(), maxWidth).height;
        Remember(preferredHeight_, width, height + style_.margin.y + style_.margin.w);
    }
    return preferredHeight_.value;
}

} // namespace engine
