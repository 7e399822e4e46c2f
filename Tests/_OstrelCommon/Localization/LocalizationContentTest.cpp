/*
 * Checks the localization assets in the content folder rather than a table built in code. The
 * fixture registers the two asset types by name and opens a database on that folder. One test
 * compares the placeholders of each language with the English ones, another pins the supported
 * languages and the codes of the table, and the last installs the same data without a default
 * language.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationInstaller.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationStorage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Ostrel::Common {
namespace {

// The placeholder indices of a composite text, or nothing when its braces do
// not pair up.
std::optional<std::set<int>> PlaceholderIndices(const std::string& text) {
    // A set ignores order and repetition, so "{0} and {1}" and "{1} i {0}" compare equal, as a
    // translation may reorder its arguments.
    std::set<int> indices;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' || text[i] == '}') {
            // A doubled brace stands for a literal one and is stepped over as a pair, so "{{0}}"
            // gives no index.
            if (i + 1 < text.size() && text[i + 1] == text[i]) {
                ++i;
                continue;
            }
            // An opening brace consumes its closing one further down, so a single closing brace
            // met here has no partner.
            if (text[i] == '}')
                return std::nullopt;
            const std::size_t close = text.find('}', i);
            if (close == std::string::npos)
                return std::nullopt;
            // For "Level {12}" this cuts out "12". Parsing stops at the first character that is
            // not a digit, so "{0:N2}" counts as 0, while "{}" or "{x}" makes stoi throw and fails
            // the test.
            indices.insert(std::stoi(text.substr(i + 1, close - i - 1)));
            i = close;
        }
    }
    return indices;
}

class LocalizationContentTest : public ::testing::Test {
protected:
    LocalizationContentTest() {
        types_.Register<LocalizationStorage>("LocalizationStorage");
        types_.Register<LocalizationInstaller>("LocalizationInstaller");
    }
    engine::TypeRegistry types_;
    engine::AssetDatabase assets_{OSTREL_CONTENT_DIR, types_};
};

TEST_F(LocalizationContentTest, EveryTextHasBalancedBracesAndTheEnglishPlaceholders) {
    const auto& table = assets_.Load<LocalizationStorage>("Localization/LocalizationStorage");
    ASSERT_FALSE(table.localizations.empty());
    for (const LocalizationElement& element : table.localizations) {
        const auto english = PlaceholderIndices(element.textEN_US);
        // English is the reference for the comparisons below, so a broken English text ends the
        // test here instead of failing once per language.
        ASSERT_TRUE(english.has_value()) << element.code;
        for (const auto& [name, language] : kLanguageNames) {
            if (language == Language::None)
                continue;
            const std::string& text = element.Localize(language);
            EXPECT_FALSE(text.empty()) << element.code << " in " << name;
            EXPECT_EQ(PlaceholderIndices(text), english) << element.code << " in " << name << ": " << text;
        }
    }
}

TEST_F(LocalizationContentTest, TheInstallerSupportsEveryLanguageAndStartsInAmericanEnglish) {
    const auto& installer = assets_.Load<LocalizationInstaller>("Localization/LocalizationInstaller");
    EXPECT_EQ(installer.supportedLanguages.size(), 17u);
    // The list and the set built from it both have 17 entries, so no language is listed twice.
    EXPECT_EQ(
        std::set<Language>(installer.supportedLanguages.begin(), installer.supportedLanguages.end()).size(),
        17u);
    EXPECT_EQ(installer.defaultLanguage, Language::en_US);
    ASSERT_TRUE(installer.localizationStorage);
    std::set<std::string> codes;
    for (const auto& element : installer.localizationStorage->localizations)
        codes.insert(element.code);
    // The zone names and the texts of the ultimate's perks.
    for (const char* code : {"PERK_ULTIMATEDAMAGE", "PERK_ULTIMATEREFRESH", "ZONE_1", "ZONE_2"})
        EXPECT_EQ(codes.erase(code), 1u) << code;
    // The four codes above were erased as they were found, so the rest must match this list
    // exactly. A code added to the table fails here until it is listed.
    EXPECT_EQ(codes, (std::set<std::string>{"LEVEL_NUM", "LOW", "MEDIUM", "HIGH", "OFF", "ON", "FREE",
                                            "ITEM_PASSIVEGOLD", "ITEM_ENEMYGOLD", "ITEM_UNITDAMAGE",
                                            "ITEM_UNITSPEED", "ITEM_HEAL", "PERK_PASSIVEGOLD",
                                            "PERK_ENEMYGOLD", "PERK_UNITDAMAGE", "PERK_UNITSPEED",
                                            "PERK_HEAL", "TUTORIAL_BUY_UNIT", "TUTORIAL_TAP_ENEMY"}));
    for (const auto& element : installer.localizationStorage->localizations)
        if (element.code == "LEVEL_NUM") {
            EXPECT_EQ(element.textPL, "Poziom {0}");
            EXPECT_EQ(element.textDE, "Stufe {0}");
            EXPECT_EQ(element.textRU, "Уровень {0}");
        }
}

TEST_F(LocalizationContentTest, AnInstallerWithoutADefaultLanguageWarnsAndItsServiceShowsNoText) {
    auto& installer = assets_.Load<LocalizationInstaller>("Localization/LocalizationInstaller");
    // A second installer takes its languages and table from the loaded one, so only the default
    // language differs and the loaded asset stays unchanged.
    LocalizationInstaller none;
    none.supportedLanguages = installer.supportedLanguages;
    none.defaultLanguage = Language::None;
    none.localizationStorage = installer.localizationStorage;
    engine::Runtime runtime;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    // The sink has to be attached before the container is installed and built, because the warning
    // is logged during those steps and is looked for afterwards.
    runtime.log().AddSink(sink);
    engine::DeviceKeyValueStore store(
        "memory", {.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(), .lockFolder = false});
    auto container = engine::DiContainer::Create("Boot");
    container->Bind<engine::Runtime>().FromInstance(runtime);
    container->Bind<engine::DeviceKeyValueStore>().FromInstance(store);
    container->Install(none);
    container->Build();

    EXPECT_TRUE(sink->ContainsFrom(LocalizationInstaller::kLogSource, "the default language is None"));
    LocalizationService& service = container->Resolve<LocalizationService>();
    // Nothing is stored, the default is None and the system language is unknown, so no source is
    // left to give a language. The next look-up is then empty even though LEVEL_NUM is in the
    // table.
    EXPECT_EQ(service.CurrentLanguage(), Language::None) << "no system language is known here";
    EXPECT_EQ(service.GetLocalizedText("LEVEL_NUM"), "");
}

} // namespace
} // namespace Ostrel::Common
