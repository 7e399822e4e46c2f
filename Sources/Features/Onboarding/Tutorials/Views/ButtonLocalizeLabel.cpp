/*
 * Builds a label's text from a template of codes and quoted literals, and builds it again when the
 * language changes. Start saves the label's authored text and alignment, and Apply works from
 * those saved values instead of what the label currently shows, so repeated language switches do
 * not build on each other. The localization service must arrive through Inject or Init before
 * Start, or the label keeps its authored look and is not subscribed.
 */
#include "Sources/Features/Onboarding/Tutorials/Views/ButtonLocalizeLabel.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"

namespace Ostrel {

namespace {

// Returns a view into `text`, so it is valid only as long as the caller's characters are. Text of
// nothing but whitespace gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::string ComposeButtonLabel(std::string_view code,
                               const std::function<std::string(std::string_view)>& localize,
                               std::string_view argument) {
    std::string joined;
    std::size_t from = 0;
    // The bound includes the end so that an empty tail gets a pass: for "OK+" the second round
    // starts at 3, the size, finds an empty piece and adds nothing.
    while (from <= code.size()) {
        const std::size_t plus = code.find('+', from);
        const std::string_view piece =
            Trim(code.substr(from, plus == std::string_view::npos ? std::string_view::npos : plus - from));
        // Trimming came before the quotes are dropped, so spaces inside them survive: PRESS + "
        // {0}" gives the text of PRESS followed by a space and {0}.
        if (piece.find('"') != std::string_view::npos) {
            std::string_view literal = piece;
            if (!literal.empty() && literal.front() == '"')
                literal.remove_prefix(1);
            // Checked for empty again because a piece that is a single quote has just lost its
            // only character.
            if (!literal.empty() && literal.back() == '"')
                literal.remove_suffix(1);
            joined += literal;
        } else if (!piece.empty()) {
            joined += localize(piece);
        }
        if (plus == std::string_view::npos)
            break;
        from = plus + 1;
    }
    // Replacing after the join also catches a {0} that came from a translation. The result goes to
    // a separate string, so a {0} inside `argument` is not expanded again.
    std::string out;
    for (std::size_t at = 0; at < joined.size();) {
        if (joined.compare(at, 3, "{0}") == 0) {
            out += argument;
            at += 3;
        } else {
            out += joined[at++];
        }
    }
    return out;
}

engine::TextAlignment RightToLeftAlignment(engine::TextAlignment alignment) {
    using engine::TextAlignment;
    switch (alignment) {
    case TextAlignment::TopLeft:
        return TextAlignment::TopRight;
    case TextAlignment::Left:
        return TextAlignment::Right;
    case TextAlignment::BottomLeft:
        return TextAlignment::BottomRight;
    case TextAlignment::BaselineLeft:
        return TextAlignment::BaselineRight;
    case TextAlignment::MidlineLeft:
        return TextAlignment::MidlineRight;
    case TextAlignment::CaplineLeft:
        return TextAlignment::CaplineRight;
    default:
        return alignment;
    }
}

std::string_view ButtonLocalizeLabel::ButtonName(Button value) {
    for (const auto& [name, entry] : kButtonLocalizeLabelButtons)
        if (entry == value)
            return name;
    // A value missing from the table falls back to the name of the default button.
    return "X";
}

void ButtonLocalizeLabel::DescribeFields(engine::FieldTable<ButtonLocalizeLabel>& fields) {
    fields.Add("button", &ButtonLocalizeLabel::button, "The controller button whose glyph replaces {0}");
}

void ButtonLocalizeLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Common::LocalizationService>());
}

void ButtonLocalizeLabel::Start() {
    auto* label = gameObject().GetComponent<engine::TextLabel>();
    if (label == nullptr)
        return;
    _label = engine::Ref<engine::TextLabel>(*label);
    // Alignment and text must be saved before Apply overwrites both on the label.
    _alignment = label->alignment();
    _code = label->text();
    if (_localization != nullptr)
        _languageChange = _localization->OnLanguageChange.Subscribe({this, &ButtonLocalizeLabel::Apply});
    Apply();
}

void ButtonLocalizeLabel::Apply() {
    engine::TextLabel* label = _label.Get();
    if (label == nullptr || _localization == nullptr)
        return;
    // For Button::LMB this gives <sprite name=LMB>.
    const std::string tag = "<sprite name=" + std::string(ButtonName(button)) + ">";
    label->SetText(ComposeButtonLabel(
        _code, [this](std::string_view code) { return _localization->GetLocalizedText(code); }, tag));
    const bool rtl = _localization->IsRtl();
    label->SetRightToLeft(rtl);
    // Writing the saved alignment back is what undoes the mirroring after a switch from a
    // right-to-left language.
    label->SetAlignment(rtl ? RightToLeftAlignment(_alignment) : _alignment);
}

} // namespace Ostrel
