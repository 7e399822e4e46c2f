/*
 * Checks two steps of locale handling: finding a culture by its tag and formatting dates with it,
 * and working out the system language and culture name from locale variables. The first relies on
 * locale data for its patterns; the second takes the variables as plain values, so the tests do
 * not depend on the machine's own settings.
 */
#include "Engine/Locale/Culture.h"
#include "Engine/Locale/SystemLocale.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Culture, KnownTagsAreFoundAndCanonicalised) {
    for (const char* name : {"en-US", "fr-CA", "pl", "zh-TW", "pt-BR", "ar"}) {
        const auto culture = Culture::FromName(name);
        ASSERT_TRUE(culture.has_value()) << name;
        EXPECT_EQ(culture->name(), name);
    }
    // Lookup ignores case, but the culture reports the canonical spelling and not the one it was
    // asked for.
    EXPECT_EQ(Culture::FromName("en-us")->name(), "en-US");
}

TEST(Culture, MalformedOrUnknownTagsAreRefused) {
    // Well-formed but unknown tags such as xx-ZZ are refused just like malformed ones.
    for (const char* name : {"", "xx-ZZ", "en_US@", "not a tag", "en-US-"})
        EXPECT_FALSE(Culture::FromName(name).has_value()) << name;
}

TEST(Culture, ShortDateTimePatternComesFromTheLocaleData) {
    const auto us = Culture::FromName("en-US");
    const auto german = Culture::FromName("de");
    ASSERT_TRUE(us && german);
    // Day 5 and month 3 differ, so a swapped order shows, and hour 21 tells a 12-hour clock from a
    // 24-hour one.
    const DateTime date = DateTime::FromParts(2024, 3, 5, 21, 7, 0);
    // Month before day in the United States, day before month in German, and
    // a 12-hour clock only in the former.
    EXPECT_NE(us->ShortDateTimePattern().find('a'), std::string::npos) << us->ShortDateTimePattern();
    // rfind with position 0 is a starts-with test. Only the date part is pinned down; the time
    // that follows is left open.
    EXPECT_EQ(us->FormatShortDateTime(date).rfind("3/5/24", 0), 0u) << us->FormatShortDateTime(date);
    EXPECT_EQ(german->FormatShortDateTime(date).rfind("05.03.24", 0), 0u)
        << german->FormatShortDateTime(date);
    EXPECT_EQ(Culture::Invariant().FormatShortDateTime(date), "03/05/2024 21:07");
}

struct LocaleCase {
    // In order of precedence: the first one that is not empty decides.
    LocaleVariables variables;
    SystemLanguage language;
    std::string culture;
};

class SystemLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLocaleTest, ReadsLanguageAndCultureFromTheLocaleVariables) {
    const SystemLocale locale(GetParam().variables);
    EXPECT_EQ(locale.language(), GetParam().language);
    EXPECT_EQ(locale.currentCultureName(), GetParam().culture);
}

// The encoding and the @ modifier are cut off, and the underscore becomes a hyphen. For Chinese
// the region selects the script. A language without its own enumerator is Other but keeps its
// culture name. POSIX in the first variable still wins over en_US in the last, so the language
// stays Unknown and the name empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemLocaleTest,
    ::testing::Values(LocaleCase{{"", "", "en_US.UTF-8"}, SystemLanguage::English, "en-US"},
                      LocaleCase{{"fr_CA.UTF-8", "de_DE", "en_GB"}, SystemLanguage::French, "fr-CA"},
                      LocaleCase{{"", "de_DE.UTF-8", "en_GB"}, SystemLanguage::German, "de-DE"},
                      LocaleCase{{"", "", "zh_TW.UTF-8"}, SystemLanguage::ChineseTraditional, "zh-TW"},
                      LocaleCase{{"", "", "zh_CN"}, SystemLanguage::ChineseSimplified, "zh-CN"},
                      LocaleCase{{"", "", "sr_RS@latin"}, SystemLanguage::Other, "sr-RS"},
                      LocaleCase{{"", "", "C.UTF-8"}, SystemLanguage::Unknown, ""},
                      LocaleCase{{"POSIX", "", "en_US"}, SystemLanguage::Unknown, ""},
                      LocaleCase{{"", "", ""}, SystemLanguage::Unknown, ""}));

} // namespace
} // namespace engine
