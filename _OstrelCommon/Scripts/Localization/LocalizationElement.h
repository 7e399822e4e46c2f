#pragma once

#include "Engine/Assets/Fields.h"
#include "_OstrelCommon/Scripts/Localization/Language.h"

#include <string>

namespace Ostrel::Common {

// One entry of the text table: a code and its text in each language. A text
// may hold a backslash and 'n' where a line break is wanted.
struct LocalizationElement {
    std::string code;
    // The per-language fields keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    std::string textEN_US;
    std::string textEN_UK;
    std::string textZHT;
    std::string textPL;
    std::string textDE;
    std::string textFR;
    std::string textES;
    std::string textPTBR;
    std::string textKO;
    std::string textRU;
    std::string textJA;
    std::string textIT;
    std::string textZHS;
    std::string textAR;
    std::string textNL;
    std::string textFRC;
    std::string textTR;
    // NOLINTEND(readability-identifier-naming)

    static void DescribeFields(engine::FieldTable<LocalizationElement>& fields);

    // The text of `language`; empty for None or any other value.
    const std::string& Localize(Language language) const;
    // Sets the text of `language`; None or any other value is ignored.
    void SetText(Language language, std::string value);

private:
    template <typename Element>
    static auto* FieldOf(Element& element, Language language);
};

} // namespace Ostrel::Common
