/*
 * Checks how text is cut into elements and how it is reversed by them: a base character takes the
 * combining marks that follow it, and everything else, such as a mark without a base, a line break
 * or a stray byte, stands alone. The pieces are compared as whole byte strings, so a cut inside a
 * UTF-8 sequence would show as well.
 */
#include "_OstrelCommon/Scripts/Localization/LocalizationExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel {
namespace {

std::vector<std::string> Elements(std::string_view text) {
    std::vector<std::string> out;
    for (std::string_view element : GraphemeClusters(text))
        out.emplace_back(element);
    return out;
}

TEST(TextElements, BasesKeepTheirMarksAndEverythingElseStandsAlone) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Elements(""), V{});
    EXPECT_EQ(Elements("e\u0301a"), (V{"e\u0301", "a"}));
    EXPECT_EQ(Elements("\r\n"), (V{"\r", "\n"})) << "CR LF is two elements";
    EXPECT_EQ(Elements("\u0301\u0302x"), (V{"\u0301", "\u0302", "x"})) << "marks without a base";
    // Man, zero-width joiner, woman: the joiner is an element of its own.
    EXPECT_EQ(Elements("\U0001F468\u200D\U0001F469"), (V{"\U0001F468", "\u200D", "\U0001F469"}));
    EXPECT_EQ(Elements("\u0915\u093F"), (V{"\u0915\u093F"})) << "a vowel sign (Mc) stays on its consonant";
    // The literal is split because a hex escape swallows every hex digit after it, and b is one.
    EXPECT_EQ(Elements("a\xFF"
                       "b"),
              (V{"a", "\xFF", "b"}))
        << "a stray byte stands alone";
    EXPECT_EQ(Elements("\u0378\u0301"), (V{"\u0378", "\u0301"})) << "an unassigned base takes no marks";
}

TEST(TextElements, ReversalKeepsEachElementWhole) {
    EXPECT_EQ(ReverseGraphemeClusters("120"), "021");
    EXPECT_EQ(ReverseGraphemeClusters("e\u0301a"), "ae\u0301");
    EXPECT_EQ(ReverseGraphemeClusters(""), "");
    EXPECT_EQ(ReverseGraphemeClusters("\u0645\u0631\u062D\u0628\u0627"), "\u0627\u0628\u062D\u0631\u0645");
}

} // namespace
} // namespace Ostrel
