#pragma once

#include "Engine/Locale/CompositeFormat.h"
#include "Engine/Locale/Culture.h"
#include "Engine/Locale/DateTime.h"
#include "Engine/Locale/SystemLocale.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"
#include "_OstrelCommon/Scripts/Localization/Language.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationStorage.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class DeviceKeyValueStore;
class Log;
} // namespace engine

namespace Ostrel::Common {

// Turns text codes into the player's language. The language lives only in
// the device store (read at every use, written without a flush); the table of
// texts is built from its asset at the first lookup.
class LocalizationService {
public:
    using Language = Common::Language;
    // NOLINTNEXTLINE(readability-identifier-naming): named by the game's design
    static constexpr const char* saveKey = "osl.language.current";
    static constexpr std::string_view kLogSource = "LocalizationService";

    // `store` is the device settings store (the one the device storage
    // service writes through).
    LocalizationService(engine::DeviceKeyValueStore& store, const LocalizationStorage& localizationStorage,
                        Language defaultLanguage, std::vector<Language> supportedLanguages,
                        engine::SystemLocale systemLocale, engine::Log& log);

    // Raised after every write of CurrentLanguage, even of the same value.
    BetterEvent<> OnLanguageChange{10}; // NOLINT(readability-identifier-naming): named by the game's design

    Language CurrentLanguage() const;
    void CurrentLanguage(Language language);
    Language SupportedLanguage(Language language) const;
    bool IsRtl() const { return CurrentLanguage() == Language::AR; }

    // The language's own display name; "NONE" outside en_US..TR.
    static std::string_view GetLanguageText(Language language);
    static std::string_view GetLanguageText(int language);

    // Empty for an empty code; "[no code]" and the code when the table lacks it.
    std::string GetLocalizedText(std::string_view code);
    std::string GetLocalizedText(std::string_view code, Language language);
    std::string GetLocalizedText(std::string_view code, std::string_view defaultText);
    std::string GetLocalizedText(std::string_view code, Language language, std::string_view defaultText);

    // The text used as a composite format over the arguments. A text whose
    // placeholders do not fit the arguments is logged with its code and
    // language and returned unformatted.
    template <typename... Args>
    std::string GetLocalizedTextFormatted(std::string_view code, Args&&... arguments) {
        std::array<engine::FormatArgument, sizeof...(Args)> values{engine::FormatArgument(arguments)...};
        return GetLocalizedTextFormattedRtl(code, false, std::span<const engine::FormatArgument>(values));
    }
    // The same, each argument first replaced by its text form with the text
    // elements reversed when `reverseForRtl` is set. The caller's arguments
    // are never changed.
    template <typename... Args>
    std::string GetLocalizedTextFormattedRtl(std::string_view code, bool reverseForRtl, Args&&... arguments) {
        std::array<engine::FormatArgument, sizeof...(Args)> values{engine::FormatArgument(arguments)...};
        return GetLocalizedTextFormattedRtl(code, reverseForRtl,
                                            std::span<const engine::FormatArgument>(values));
    }
    std::string GetLocalizedTextFormattedRtl(std::string_view code, bool reverseForRtl,
                                             std::span<const engine::FormatArgument> arguments);

    // The culture's short date and time form of the current language.
    std::string GetLocalizedDateFormatted(const engine::DateTime& date) const;
    // The culture of a language; "en-US" for None, any other value or a failure.
    static engine::Culture MapLanguageCulture(Language language);
    // The language of a system language; None when the game has none.
    Language MapSystemLanguage(engine::SystemLanguage language) const;

    // Every code of the table, in table order.
    std::vector<std::string> Tags();
    void RecalculateLocalizationDictionary();
    // Stores the system language's mapping when nothing is stored, then
    // builds the table. Nothing in the game calls it.
    void Initialize();

private:
    Language ManualLanguage() const;
    void ManualLanguage(Language language);
    void EnsureDictionary();

    engine::DeviceKeyValueStore& _storageService;
    const LocalizationStorage& _localizationStorage;
    // Named by the game's design.
    // NOLINTBEGIN(readability-identifier-naming)
    Language defaultLanguage;
    std::vector<Language> supportedLanguages;
    // NOLINTEND(readability-identifier-naming)
    engine::SystemLocale _systemLocale;
    engine::Log& _log;
    bool _hasDictionary = false;
    std::unordered_map<std::string, const LocalizationElement*> _localizations;
    std::vector<std::string> _codes;
};

} // namespace Ostrel::Common
