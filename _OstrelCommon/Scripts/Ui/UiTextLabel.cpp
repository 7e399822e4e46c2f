/*
 * Translates alignments between the game's enumeration and the toolkit's by casting their numbers,
 * with a flag remembering the one value the toolkit lacks.
 */
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

#include "Engine/Assets/FieldTable.h"

namespace Ostrel::Common {
namespace {

// The two enumerations list the shared alignments in the same order.
static_assert(static_cast<int>(TextAlignment::CaplineRight) ==
              static_cast<int>(engine::TextAlignment::CaplineRight));

} // namespace

void UiTextLabel::DescribeFields(engine::FieldTable<UiTextLabel>& fields) {
    fields.Inherit<engine::TextLabel>();
}

TextAlignment UiTextLabel::Alignment() const {
    return _justified ? TextAlignment::Justified : static_cast<TextAlignment>(alignment());
}

void UiTextLabel::SetAlignment(TextAlignment alignment) {
    _justified = alignment == TextAlignment::Justified;
    // The argument has the toolkit's type, so this picks the inherited overload and does not call
    // itself.
    SetAlignment(_justified ? engine::TextAlignment::TopLeft : static_cast<engine::TextAlignment>(alignment));
}

} // namespace Ostrel::Common
