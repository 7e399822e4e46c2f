/*
 * Looks up a code point's general category through ICU and translates ICU's constant into the
 * engine's own enum. The mapping goes name by name, so the order of UnicodeCategory's values does
 * not depend on ICU's numbering.
 */
#include "Engine/Locale/UnicodeCategory.h"

#include <unicode/uchar.h>

namespace engine {

UnicodeCategory GetUnicodeCategory(char32_t codePoint) {
    // This has to come before the cast: UChar32 is signed, so a char32_t above 0x7FFFFFFF would
    // turn negative. U+10FFFF itself still goes to ICU.
    if (codePoint > 0x10FFFF)
        return UnicodeCategory::Cn;
    // For example, U+0041 is U_UPPERCASE_LETTER and gives Lu. Surrogates (U+D800 to U+DFFF) pass
    // the range check and come out as Cs, not as unassigned.
    switch (u_charType(static_cast<UChar32>(codePoint))) {
    case U_UPPERCASE_LETTER:
        return UnicodeCategory::Lu;
    case U_LOWERCASE_LETTER:
        return UnicodeCategory::Ll;
    case U_TITLECASE_LETTER:
        return UnicodeCategory::Lt;
    case U_MODIFIER_LETTER:
        return UnicodeCategory::Lm;
    case U_OTHER_LETTER:
        return UnicodeCategory::Lo;
    case U_NON_SPACING_MARK:
        return UnicodeCategory::Mn;
    case U_COMBINING_SPACING_MARK:
        return UnicodeCategory::Mc;
    case U_ENCLOSING_MARK:
        return UnicodeCategory::Me;
    case U_DECIMAL_DIGIT_NUMBER:
        return UnicodeCategory::Nd;
    case U_LETTER_NUMBER:
        return UnicodeCategory::Nl;
    case U_OTHER_NUMBER:
        return UnicodeCategory::No;
    case U_CONNECTOR_PUNCTUATION:
        return UnicodeCategory::Pc;
    case U_DASH_PUNCTUATION:
        return UnicodeCategory::Pd;
    case U_START_PUNCTUATION:
        return UnicodeCategory::Ps;
    case U_END_PUNCTUATION:
        return UnicodeCategory::Pe;
    case U_INITIAL_PUNCTUATION:
        return UnicodeCategory::Pi;
    case U_FINAL_PUNCTUATION:
        return UnicodeCategory::Pf;
    case U_OTHER_PUNCTUATION:
        return UnicodeCategory::Po;
    case U_MATH_SYMBOL:
        return UnicodeCategory::Sm;
    case U_CURRENCY_SYMBOL:
        return UnicodeCategory::Sc;
    case U_MODIFIER_SYMBOL:
        return UnicodeCategory::Sk;
    case U_OTHER_SYMBOL:
        return UnicodeCategory::So;
    case U_SPACE_SEPARATOR:
        return UnicodeCategory::Zs;
    case U_LINE_SEPARATOR:
        return UnicodeCategory::Zl;
    case U_PARAGRAPH_SEPARATOR:
        return UnicodeCategory::Zp;
    case U_CONTROL_CHAR:
        return UnicodeCategory::Cc;
    case U_FORMAT_CHAR:
        return UnicodeCategory::Cf;
    case U_SURROGATE:
        return UnicodeCategory::Cs;
    case U_PRIVATE_USE_CHAR:
        return UnicodeCategory::Co;
    // U_UNASSIGNED has no case of its own and lands here, so a constant left out of the switch
    // would silently read as unassigned.
    default:
        return UnicodeCategory::Cn;
    }
}

} // namespace engine
