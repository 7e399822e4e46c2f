/*
 * Maps each language to its text field in a table entry. Reading and writing a text both go
 * through FieldOf, so its switch is the one place that pairs a Language with a field. A new
 * language needs a case there and a line in DescribeFields, besides its enum value and its field.
 */
#include "_OstrelCommon/Scripts/Localization/LocalizationElement.h"

namespace Ostrel::Common {

// The strings name the fields for the asset data, so a renamed one no longer matches data stored
// under the old name.
void LocalizationElement::DescribeFields(engine::FieldTable<LocalizationElement>& fields) {
    fields.Add("code", &LocalizationElement::code);
    fields.Add("textEN_US", &LocalizationElement::textEN_US);
    fields.Add("textEN_UK", &LocalizationElement::textEN_UK);
    fields.Add("textZHT", &LocalizationElement::textZHT);
    fields.Add("textPL", &LocalizationElement::textPL);
    fields.Add("textDE", &LocalizationElement::textDE);
    fields.Add("textFR", &LocalizationElement::textFR);
    fields.Add("textES", &LocalizationElement::textES);
    fields.Add("textPTBR", &LocalizationElement::textPTBR);
    fields.Add("textKO", &LocalizationElement::textKO);
    fields.Add("textRU", &LocalizationElement::textRU);
    fields.Add("textJA", &LocalizationElement::textJA);
    fields.Add("textIT", &LocalizationElement::textIT);
    fields.Add("textZHS", &LocalizationElement::textZHS);
    fields.Add("textAR", &LocalizationElement::textAR);
    fields.Add("textNL", &LocalizationElement::textNL);
    fields.Add("textFRC", &LocalizationElement::textFRC);
    fields.Add("textTR", &LocalizationElement::textTR);
}

// Element is deduced as const or non-const, so the same switch gives Localize a pointer to const
// text and SetText a writable one.
template <typename Element>
auto* LocalizationElement::FieldOf(Element& element, Language language) {
    switch (language) {
    case Language::en_US:
        return &element.textEN_US;
    case Language::en_UK:
        return &element.textEN_UK;
    case Language::PL:
        return &element.textPL;
    case Language::DE:
        return &element.textDE;
    case Language::FR:
        return &element.textFR;
    case Language::ES:
        return &element.textES;
    case Language::PTBR:
        return &element.textPTBR;
    case Language::ZHT:
        return &element.textZHT;
    case Language::KO:
        return &element.textKO;
    case Language::RU:
        return &element.textRU;
    case Language::JA:
        return &element.textJA;
    case Language::IT:
        return &element.textIT;
    case Language::ZHS:
        return &element.textZHS;
    case Language::AR:
        return &element.textAR;
    case Language::NL:
        return &element.textNL;
    case Language::FRC:
        return &element.textFRC;
    case Language::TR:
        return &element.textTR;
    // Reached by None (17) and by numbers outside the enum, such as 18 cast to Language.
    default:
        // The return type is deduced, so every return must have the same type; a bare nullptr
        // would not compile beside the string pointers.
        return static_cast<decltype(&element.textEN_US)>(nullptr);
    }
}

const std::string& LocalizationElement::Localize(Language language) const {
    // Static because a reference to it is returned and must outlive the call. Otherwise the
    // reference points into this element, so it is valid only as long as the element and shows
    // later SetText changes.
    static const std::string kEmpty;
    const std::string* text = FieldOf(*this, language);
    return text != nullptr ? *text : kEmpty;
}

void LocalizationElement::SetText(Language language, std::string value) {
    if (std::string* text = FieldOf(*this, language))
        *text = std::move(value);
}

} // namespace Ostrel::Common
