#pragma once

#include "Engine/Text/TextContent.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/LayoutInterfaces.h"

#include <string>

namespace engine {

// A text label on a canvas. Its colour is its graphic's colour (so colour
// tweens, canvas groups and the draw list treat it like any graphic); the
// rest of its look is its style, whose own colour it does not use. It asks
// layouts for the size of its text: the widest line unwrapped, and the
// height wrapped at its current width.
class TextLabel : public Cloneable<TextLabel, Graphic>, public TextContent, public ILayoutElement {
public:
    void SetText(std::string text);
    // The style with the graphic's colour, and the whole style at once (its
    // colour becomes the graphic's colour).
    TextStyle styleWithColor() const;
    void SetStyle(const TextStyle& style);

    float fontSize() const { return style_.fontSize; }
    void SetFontSize(float size);
    TextAlignment alignment() const { return style_.alignment; }
    void SetAlignment(TextAlignment alignment);
    bool rightToLeft() const { return style_.rightToLeft; }
    void SetRightToLeft(bool rightToLeft);
    float alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // The lines as they sit in the rectangle less the margins (local space).
    TextLayoutResult LayoutLines() const;
    TextPlacement Placement() const;

    DrawKind drawKind() const override { return DrawKind::Text; }
    void DescribeDraw(DrawItem& item) const override;
    std::string Summary() const override;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override { return preferredWidth_; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override { return preferredHeight_; }
    bool layoutActive() const override { return isActiveAndEnabled(); }

    static void DescribeFields(FieldTable<TextLabel>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Rect TextArea() const;

    float preferredWidth_ = 0.0f;
    float preferredHeight_ = 0.0f;
};

// A text label in the world (floating numbers, names over heads): its own
// colour and sorting order among other 3D drawings; its rectangle sets the
// width it wraps at.
class WorldTextLabel : public Cloneable<WorldTextLabel, Behaviour>, public TextContent {
public:
    void SetText(std::string text) { text_ = std::move(text); }
    void SetStyle(const TextStyle& style) { style_ = style; }
    glm::vec4 color() const { return style_.color; }
    void SetColor(glm::vec4 color) { style_.color = color; }
    float alpha() const { return style_.color.a; }
    void SetAlpha(float alpha) { style_.color.a = alpha; }
    float fontSize() const { return style_.fontSize; }
    void SetFontSize(float size) { style_.fontSize = size; }
    int sortingOrder() const { return style_.sortingOrder; }
    void SetSortingOrder(int order) { style_.sortingOrder = order; }

    static void DescribeFields(FieldTable<WorldTextLabel>& fields);

protected:
    void Awake() override;
};

} // namespace engine
