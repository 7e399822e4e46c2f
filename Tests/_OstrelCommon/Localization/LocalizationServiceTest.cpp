/*
 * Checks how the service chooses its current language, looks up and formats texts, and reacts when
 * the language is changed. The tests build a service over the fixture's small table and read the
 * outcome from the service, the store or the recorded log. The store is the state that links these
 * steps: writing a language puts its number there, and reading the current language takes that
 * number into account.
 */
#include "Tests/_OstrelCommon/Localization/LocalizationFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel::Common {
namespace {

using Language = LocalizationService::Language;

class LocalizationServiceTest : public ::testing::Test, protected test::LocalizationFixture {};

// Walks the order of choice: a stored language wins if it is supported, otherwise the default
// applies, and the system locale is asked only when that default is None. A system language that
// is unmapped or unsupported then leaves None.
TEST_F(LocalizationServiceTest, LanguageResolutionOverTheEdgeCases) {
    struct Case {
        const char* name;
        Language defaultLanguage;
        std::vector<Language> supported;
        engine::SystemLocale locale;
        // Left empty when the store holds no language for the case.
        std::optional<int> stored;
        Language expected;
    };
    const engine::SystemLocale britishEnglish(engine::SystemLanguage::English, "en-GB");
    const engine::SystemLocale americanEnglish(engine::SystemLanguage::English, "en-US");
    const engine::SystemLocale canadianFrench(engine::SystemLanguage::French, "fr-CA");
    // The stored 9 is RU: the third case accepts it because its list holds RU, and the second
    // falls back to DE because its list does not. The Canadian case supports both FRC and FR, so
    // getting FRC shows that the region counts and not just the language.
    const Case cases[] = {
        {"nothing stored: the default, whatever the system says",
         Language::DE,
         {Language::en_US, Language::DE},
         britishEnglish,
         {},
         Language::DE},
        {"a stored unsupported language gives the default",
         Language::DE,
         {Language::en_US, Language::DE},
         britishEnglish,
         9,
         Language::DE},
        {"a stored supported language",
         Language::DE,
         {Language::en_US, Language::DE, Language::RU},
         {},
         9,
         Language::RU},
        {"default None, British English, en_UK supported",
         Language::None,
         {Language::en_UK, Language::DE},
         britishEnglish,
         {},
         Language::en_UK},
        {"default None, British English, en_UK not supported",
         Language::None,
         {Language::DE},
         britishEnglish,
         {},
         Language::None},
        {"default None, American English",
         Language::None,
         {Language::en_US},
         americanEnglish,
         {},
         Language::en_US},
        {"default None, Canadian French",
         Language::None,
         {Language::FRC, Language::FR},
         canadianFrench,
         {},
         Language::FRC},
        {"default None, an unmapped system language",
         Language::None,
         {Language::DE},
         engine::SystemLocale(engine::SystemLanguage::Other, "sv-SE"),
         {},
         Language::None},
        {"a stored value out of range", Language::PL, {Language::PL}, {}, 99, Language::PL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so a number left by the previous case would otherwise decide
        // this one.
        store.DeleteAll();
        if (c.stored)
            store.SetInt(LocalizationService::saveKey, *c.stored);
        LocalizationService& service = Service(c.defaultLanguage, c.supported, c.locale);
        EXPECT_EQ(service.CurrentLanguage(), c.expected);
        EXPECT_EQ(store.HasKey(LocalizationService::saveKey), c.stored.has_value())
            << "reading writes nothing";
    }
}

TEST_F(LocalizationServiceTest, WritingTheLanguageStoresItAndAlwaysRaisesTheChange) {
    LocalizationService& service = Service();
    struct Counter {
        int calls = 0;
        void OnChange() { ++calls; }
    } counter;
    // The subscription has to be kept, since dropping it would remove the listener. It is declared
    // after the counter and so ends before it.
    auto subscription = service.OnLanguageChange.Subscribe({&counter, &Counter::OnChange});
    service.CurrentLanguage(Language::PL);
    // This writes the language that is already current, and the count of 2 shows that the event is
    // raised without comparing old and new.
    service.CurrentLanguage(Language::PL);
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(store.GetInt(LocalizationService::saveKey), static_cast<int>(Language::PL));
    EXPECT_TRUE(store.IsDirty()) << "the write waits for the next flush";
    EXPECT_EQ(service.GetLocalizedText("LEVEL_NUM"), "Poziom {0}");
}

TEST_F(LocalizationServiceTest, LookupsOfCodes) {
    LocalizationService& service = Service();
    EXPECT_EQ(service.GetLocalizedText("DUP"), "first") << "the first element of a code wins";
    EXPECT_EQ(service.GetLocalizedText(""), "");
    // A missing code shows up as a marker followed by the code, unless the caller passes a
    // default, which then replaces the whole marker.
    EXPECT_EQ(service.GetLocalizedText("MISSING"), "[no code]MISSING");
    EXPECT_EQ(service.GetLocalizedText("MISSING", "fallback\\n"), "fallback\\n")
        << "defaults are returned as given";
    // The backslash and n held in the table come out as a real line break, unlike those in the
    // default above.
    EXPECT_EQ(service.GetLocalizedText("LINES"), "A\nB");
    EXPECT_EQ(service.GetLocalizedText("LEVEL_NUM", Language::None), "");
    // The tags follow the order of the table, name DUP once though it has two elements, and leave
    // out the element with an empty code.
    EXPECT_EQ(service.Tags(), (std::vector<std::string>{"LEVEL_NUM", "TWO", "LINES", "DUP", "BROKEN"}));
}

TEST_F(LocalizationServiceTest, FormattedTextsAndTheirRightToLeftArguments) {
    LocalizationService& service = Service();
    EXPECT_EQ(service.GetLocalizedTextFormatted("LEVEL_NUM", 12), "Level 12");
    EXPECT_EQ(service.GetLocalizedTextFormatted("TWO", "a", 2.5), "a and 2.5");
    EXPECT_EQ(service.GetLocalizedTextFormatted("", 1), "");
    // Only the argument is reversed: "120" becomes "021" while the word around it stays as it is.
    EXPECT_EQ(service.GetLocalizedTextFormattedRtl("LEVEL_NUM", true, 120), "Level 021");
    // An e with a combining accent, then an a. The accent must stay behind its e when the text is
    // reversed; turning round the single code points would put it on the a.
    const std::string name = "e\u0301a";
    EXPECT_EQ(service.GetLocalizedTextFormattedRtl("LEVEL_NUM", true, name), "Level ae\u0301");
    EXPECT_EQ(name, "e\u0301a") << "the caller's argument is untouched";
    EXPECT_EQ(service.GetLocalizedTextFormattedRtl("LEVEL_NUM", false, 120), "Level 120");
}

TEST_F(LocalizationServiceTest, AMismatchedTextIsLoggedAndShownUnformatted) {
    LocalizationService& service = Service();
    // The text asks for index 1, but the one argument has index 0. The raw text is returned
    // instead of an exception, and the log names the code and the language.
    EXPECT_EQ(service.GetLocalizedTextFormatted("BROKEN", 3), "Level {1}");
    EXPECT_TRUE(logSink->ContainsFrom(LocalizationService::kLogSource, "\"BROKEN\" in en_US"));
    service.CurrentLanguage(Language::PL);
    // The same code fails in Polish for another reason, the unclosed brace, and gets its own log
    // entry.
    EXPECT_EQ(service.GetLocalizedTextFormatted("BROKEN", 3), "Poziom {");
    EXPECT_TRUE(logSink->ContainsFrom(LocalizationService::kLogSource, "\"BROKEN\" in PL"));
}

TEST_F(LocalizationServiceTest, LanguageNamesAndCultures) {
    EXPECT_EQ(LocalizationService::GetLanguageText(Language::ES), "ESPA\u0143OL");
    EXPECT_EQ(LocalizationService::GetLanguageText(Language::RU), "Русский");
    EXPECT_EQ(LocalizationService::GetLanguageText(Language::TR), "Türkçe");
    EXPECT_EQ(LocalizationService::GetLanguageText(Language::NL), "DUTCH");
    EXPECT_EQ(LocalizationService::GetLanguageText(Language::AR), "عربى");
    EXPECT_EQ(LocalizationService::GetLanguageText(17), "NONE");
    EXPECT_EQ(LocalizationService::GetLanguageText(-1), "NONE");

    EXPECT_EQ(LocalizationService::MapLanguageCulture(Language::FRC).name(), "fr-CA");
    EXPECT_EQ(LocalizationService::MapLanguageCulture(Language::en_UK).name(), "en-GB");
    EXPECT_EQ(LocalizationService::MapLanguageCulture(Language::None).name(), "en-US");
    // A value that names no language gets the same fallback culture as None.
    EXPECT_EQ(LocalizationService::MapLanguageCulture(static_cast<Language>(40)).name(), "en-US");

    LocalizationService& service = Service();
    service.CurrentLanguage(Language::PL);
    const std::string date =
        service.GetLocalizedDateFormatted(engine::DateTime::FromParts(2024, 3, 5, 21, 7));
    // The search allows other text around the date and pins the Polish form: day without a leading
    // zero, month with one, and a 24-hour time.
    EXPECT_NE(date.find("5.03.2024, 21:07"), std::string::npos) << date;
    EXPECT_FALSE(service.IsRtl());
    service.CurrentLanguage(Language::AR);
    EXPECT_TRUE(service.IsRtl());
}

TEST_F(LocalizationServiceTest, InitializeStoresTheSystemLanguageOnlyWhenNothingIsStored) {
    LocalizationService& service = Service(Language::en_US, {Language::en_US, Language::PL},
                                           engine::SystemLocale(engine::SystemLanguage::Polish, "pl-PL"));
    service.Initialize();
    // The default is en_US, yet Initialize stores the supported system language, PL. Without that
    // call the default would apply and the store would stay empty.
    EXPECT_EQ(store.GetInt(LocalizationService::saveKey), static_cast<int>(Language::PL));
    // The stored language now differs from the system's, so a second Initialize that overwrote it
    // would bring PL back and fail the next check.
    store.SetInt(LocalizationService::saveKey, static_cast<int>(Language::en_US));
    service.Initialize();
    EXPECT_EQ(store.GetInt(LocalizationService::saveKey), static_cast<int>(Language::en_US));
}

} // namespace
} // namespace Ostrel::Common
