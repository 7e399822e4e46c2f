#pragma once

#include <string>

namespace Ostrel::Common {

// Where a label's text sits in its box; the mirrored pairs are the ones a
// right-to-left language swaps.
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
    Justified,
};

// A text label on a scene object, as views that set texts see it. The UI
// toolkit's labels implement it; tests use their own.
class ITextLabel {
public:
    enum class Kind { PlainUi, RichUi, Rich3D };

    virtual ~ITextLabel() = default;
    virtual Kind LabelKind() const = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string text) = 0;
    // Plain labels keep no alignment and no direction.
    virtual TextAlignment Alignment() const { return TextAlignment::TopLeft; }
    virtual void SetAlignment(TextAlignment) {}
    virtual bool IsRightToLeft() const { return false; }
    virtual void SetRightToLeft(bool) {}
};

} // namespace Ostrel::Common
