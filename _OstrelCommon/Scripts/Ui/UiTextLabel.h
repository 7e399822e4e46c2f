#pragma once

#include "Engine/Text/TextLabel.h"
#include "_OstrelCommon/Scripts/Ui/ITextLabel.h"

#include <string>

namespace Ostrel::Common {

// The UI toolkit's canvas label as the game's text views see labels: the
// localizers, the level and zone labels and the version label set its text
// through ITextLabel. It is rich when its style reads tags. The toolkit does
// not justify text: a justified label is drawn left-aligned and still reads
// back as justified.
class UiTextLabel final : public engine::Cloneable<UiTextLabel, engine::TextLabel>, public ITextLabel {
public:
    using engine::TextLabel::SetAlignment;

    Kind LabelKind() const override { return style().richText ? Kind::RichUi : Kind::PlainUi; }
    std::string Text() const override { return text(); }
    void SetText(std::string text) override { engine::TextLabel::SetText(std::move(text)); }
    TextAlignment Alignment() const override;
    void SetAlignment(TextAlignment alignment) override;
    bool IsRightToLeft() const override { return rightToLeft(); }
    void SetRightToLeft(bool rightToLeft) override { engine::TextLabel::SetRightToLeft(rightToLeft); }

    static void DescribeFields(engine::FieldTable<UiTextLabel>& fields);

private:
    bool _justified = false;
};

} // namespace Ostrel::Common
