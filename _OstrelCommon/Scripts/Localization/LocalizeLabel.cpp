/*
 * Writes the localized form of a code string to the text label on the same object and refreshes it
 * when the language changes. Inject supplies the service; Start finds out which kind of label is
 * present, writes the first text and subscribes ChangeText to the language event. A rich label
 * takes precedence over a plain one. The label found is cached, and for a rich one also its
 * alignment from before any mirroring.
 */
#include "_OstrelCommon/Scripts/Localization/LocalizeLabel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"

#include <cctype>

namespace Ostrel::Common {
namespace {

std::string_view Trim(std::string_view text) {
    // The cast matters for UTF-8 text: std::isspace is undefined for the negative values a plain
    // char can hold.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

void LocalizeLabel::DescribeFields(engine::FieldTable<LocalizeLabel>& fields) {
    fields.Add("_localizeCode", &LocalizeLabel::_localizeCode, "codes and \"literals\" joined by +");
}

// Only the code string is carried over. The service, the subscription and the cached labels stay
// at their defaults, so a copy finds its own label instead of writing to the original's.
LocalizeLabel::LocalizeLabel(const LocalizeLabel& other)
    : Cloneable(other)
    , _localizeCode(other._localizeCode) {}

void LocalizeLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<LocalizationService>());
}

void LocalizeLabel::Init(LocalizationService& localization) {
    _localization = &localization;
}

void LocalizeLabel::Start() {
    // These flags must be set before ChangeText, which picks the rich or the plain path by them.
    _hasRich3D = FindLabel(ITextLabel::Kind::Rich3D) != nullptr;
    _hasRichUi = FindLabel(ITextLabel::Kind::RichUi) != nullptr;
    ChangeText();
    if (_localization != nullptr)
        _languageChange = _localization->OnLanguageChange.Subscribe({this, &LocalizeLabel::ChangeText});
}

void LocalizeLabel::OnDestroy() {
    // The subscription holds a pointer to this object, so it must not outlast it.
    _languageChange.Unsubscribe();
}

void LocalizeLabel::OnGameRestart() {
    _languageChange.Unsubscribe();
}

void LocalizeLabel::SetLocalizedText(std::string code) {
    _localizeCode = std::move(code);
    if (_localization != nullptr)
        ChangeText();
}

// For title + ": " + name the parts are a code, a literal and a code; trimming stops at the
// quotes, so the space inside the literal survives. The split comes before the quotes are looked
// at, so a plus inside a literal also separates: "a+b" gives ab.
std::string LocalizeLabel::GetLocalizedText() const {
    std::string text;
    std::string_view rest = _localizeCode;
    while (true) {
        const std::size_t plus = rest.find('+');
        const std::string_view part = Trim(rest.substr(0, plus));
        if (part.find('"') != std::string_view::npos) {
            const std::size_t first = part.find_first_not_of('"');
            if (first != std::string_view::npos)
                text.append(part.substr(first, part.find_last_not_of('"') - first + 1));
        } else if (_localization != nullptr) {
            text += _localization->GetLocalizedText(part);
        }
        if (plus == std::string_view::npos)
            break;
        rest.remove_prefix(plus + 1);
    }
    return text;
}

ITextLabel* LocalizeLabel::FindLabel(ITextLabel::Kind kind) const {
    for (ITextLabel* label : gameObject().GetComponents<ITextLabel>())
        if (label->LabelKind() == kind)
            return label;
    return nullptr;
}

void LocalizeLabel::ChangeText() {
    if (!IsAlive())
        return;
    if (_hasRich3D || _hasRichUi) {
        if (_richLabel == nullptr) {
            _richLabel = FindLabel(_hasRich3D ? ITextLabel::Kind::Rich3D : ITextLabel::Kind::RichUi);
            if (_richLabel == nullptr)
                return;
            // Taken once, before UpdateAlignment first runs, so switching to Arabic and back
            // restores the original: TopLeft, TopRight, TopLeft.
            _defaultAlignment = _richLabel->Alignment();
        }
        if (_localizeCode.empty())
            _localizeCode = _richLabel->Text();
        std::string text = GetLocalizedText();
        // An empty result leaves the label's present text in place, though the alignment is still
        // updated.
        if (!text.empty())
            _richLabel->SetText(std::move(text));
        UpdateAlignment();
        return;
    }
    if (_plainLabel == nullptr)
        _plainLabel = FindLabel(ITextLabel::Kind::PlainUi);
    if (_plainLabel == nullptr)
        return;
    if (_localizeCode.empty())
        _localizeCode = _plainLabel->Text();
    std::string text = GetLocalizedText();
    if (!text.empty())
        _plainLabel->SetText(std::move(text));
}

void LocalizeLabel::UpdateAlignment() {
    if (_richLabel == nullptr || _localization == nullptr)
        return;
    const bool rightToLeft = _localization->CurrentLanguage() == Language::AR;
    _richLabel->SetAlignment(rightToLeft ? MirrorAlignment(_defaultAlignment) : _defaultAlignment);
    _richLabel->SetRightToLeft(rightToLeft);
}

// Only the left alignments are mapped; all others, the right ones included, come back unchanged.
TextAlignment MirrorAlignment(TextAlignment alignment) {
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

} // namespace Ostrel::Common
