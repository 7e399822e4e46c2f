/*
 * Connects label text to canvas layout and drawing, and lists the fields of text styles and both
 * label kinds. Setting a different text, font size or whole style marks the layout as changed; the
 * layout calls then take their sizes from TextContent, which keeps them while its inputs stay the
 * same. Lines are wrapped and placed within TextArea, the rect less its margins.
 */
#include "Engine/Text/TextLabel.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Ui/Internal/LayoutParts.h"
#include "Engine/Ui/RectTransform.h"

#include <fmt/format.h>

namespace engine {

void TextStyle::DescribeFields(FieldTable<TextStyle>& fields) {
    fields.Add("font", &TextStyle::font);
    fields.Add("fontSize", &TextStyle::fontSize);
    fields.Add("color", &TextStyle::color, "Of 3D labels; canvas labels take their graphic colour");
    fields.Add("alignment", &TextStyle::alignment);
    fields.Add("rightToLeft", &TextStyle::rightToLeft);
    fields.Add("richText", &TextStyle::richText);
    fields.Add("wordWrapping", &TextStyle::wordWrapping);
    fields.Add("characterSpacing", &TextStyle::characterSpacing);
    fields.Add("lineSpacing", &TextStyle::lineSpacing);
    fields.Add("margin", &TextStyle::margin, "Left, top, right, bottom");
    fields.Add("spriteAsset", &TextStyle::spriteAsset);
    fields.Add("sortingOrder", &TextStyle::sortingOrder);
}

void TextLabel::DescribeFields(FieldTable<TextLabel>& fields) {
    fields.Inherit<Graphic>();
    fields.Add("text", &TextLabel::text_);
    fields.Add("style", &TextLabel::style_);
}

void TextLabel::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    MarkLayoutChanged();
}

TextStyle TextLabel::styleWithColor() const {
    // The graphic's color can differ from style_.color; a caller that edits this copy and hands it
    // to SetStyle keeps the current colour.
    TextStyle style = style_;
    style.color = color;
    return style;
}

void TextLabel::SetStyle(const TextStyle& style) {
    // Set before the early return, because the graphic's colour may have changed on its own while
    // the style stayed equal.
    color = style.color;
    if (style == style_)
        return;
    style_ = style;
    MarkLayoutChanged();
}

void TextLabel::SetFontSize(float size) {
    if (size == style_.fontSize)
        return;
    style_.fontSize = size;
    MarkLayoutChanged();
}

void TextLabel::SetAlignment(TextAlignment alignment) {
    // No layout change is marked; Placement reads the alignment each time it is called.
    style_.alignment = alignment;
}

void TextLabel::SetRightToLeft(bool rightToLeft) {
    style_.rightToLeft = rightToLeft;
}

Rect TextLabel::TextArea() const {
    const Rect r = rectTransform().rect();
    const glm::vec4& m = style_.margin;
    // The bottom margin m.w goes to the lower corner, as y grows upwards. A 100 by 40 rect at 0,0
    // with margins 10, 5, 20, 5 leaves 10,5 to 80,35.
    const glm::vec2 min(r.x + m.x, r.y + m.w);
    // Margins larger than the rect give an area of size zero, not a negative one.
    const glm::vec2 max = glm::max(min, glm::vec2(r.x + r.width - m.z, r.y + r.height - m.y));
    return Rect::FromMinMax(min, max);
}

TextLayoutResult TextLabel::LayoutLines() const {
    return Layout(TextArea().width);
}

TextPlacement TextLabel::Placement() const {
    return PlaceText(LayoutLines(), TextArea(), style_.alignment);
}

void TextLabel::CalculateLayoutInputHorizontal() {
    preferredWidth_ = PreferredWidth();
}

void TextLabel::CalculateLayoutInputVertical() {
    // Depends on the rect's present width, so that has to be settled first; PreferredHeight takes
    // the margins off itself.
    preferredHeight_ = PreferredHeight(rectTransform().rect().width);
}

void TextLabel::DescribeDraw(DrawItem& item) const {
    item.text = text_;
    // The item points at style_, so it must not be used after this label is gone.
    item.textStyle = &style_;
}

std::string TextLabel::Summary() const {
    return fmt::format("text \"{}\" size={:g} align={} color={:.2f},{:.2f},{:.2f},{:.2f}{}", DisplayText(),
                       style_.fontSize, EnumName(style_.alignment), color.r, color.g, color.b, color.a,
                       style_.rightToLeft ? " rtl" : "");
}

void TextLabel::Awake() {
    Graphic::Awake();
    detail::AttachLayoutParts(gameObject(), this, nullptr);
}

void TextLabel::OnDestroy() {
    // Detached before the base class is torn down, the reverse of the order in Awake.
    detail::DetachLayoutParts(gameObject().GetComponent<RectTransform>(), this, nullptr);
    Graphic::OnDestroy();
}

void WorldTextLabel::DescribeFields(FieldTable<WorldTextLabel>& fields) {
    fields.Add("text", &WorldTextLabel::text_);
    fields.Add("style", &WorldTextLabel::style_);
}

void WorldTextLabel::Awake() {
    // Unlike TextLabel, this attaches no layout parts.
    RequireRectTransform(gameObject());
}

} // namespace engine
