/*
 * Looks up texts by code in the player's language and formats texts and dates for it. A lookup
 * without an explicit language goes through CurrentLanguage, which reads the device store, checks
 * the value against the supported list and may turn to the system language. The text then comes
 * from an index built over the storage asset on first use. Writing CurrentLanguage stores the
 * value before raising OnLanguageChange, so a listener that reads it back sees the new one.
 */
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"

#include "Engine/Core/Log.h"
#include "Engine/Locale/CompositeFormat.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationExtensions.h"

#include <algorithm>

namespace Ostrel::Common {
namespace {

// The row position is the key: en_US reads row 0 and TR row 16. A language added to the enum needs
// its row at the same position, or the ones after it get the wrong culture and name.
struct LanguageEntry {
    const char* culture;
    std::string_view displayName;
};

// By Language value, en_US to TR.
constexpr LanguageEntry kLanguages[] = {
    {"en-US", "ENGLISH US"}, {"en-GB", "ENGLISH UK"}, {"pl", "POLSKI"},       {"de", "DEUTSCH"},
    {"fr", "FRANÇAIS"},      {"es", "ESPAŃOL"},       {"pt-BR", "PORTUGUÊS"}, {"zh-TW", "繁體中文"},
    {"ko", "한국어"},        {"ru", "Русский"},       {"ja", "日本語"},       {"it", "ITALIANO"},
    {"zh-CN", "简体中文"},   {"ar", "عربى"},          {"nl", "DUTCH"},        {"fr-CA", "FRANÇAIS CANADIEN"},
    {"tr", "Türkçe"},
};

// Texts carry a line break as two characters, a backslash and an n, and each pair becomes one
// newline. The search resumes just past the newline written, so the four characters a, backslash,
// n, b end up as three.
std::string WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

// The store, the text storage and the log are held as references, so they must outlive the
// service.
LocalizationService::LocalizationService(engine::DeviceKeyValueStore& store,
                                         const LocalizationStorage& localizationStorage,
                                         Language defaultLanguageValue, std::vector<Language> supported,
                                         engine::SystemLocale systemLocale, engine::Log& log)
    : _storageService(store)
    , _localizationStorage(localizationStorage)
    , defaultLanguage(defaultLanguageValue)
    , supportedLanguages(std::move(supported))
    , _systemLocale(std::move(systemLocale))
    , _log(log) {}

// The default is returned without being looked for in the list, so an empty list makes every
// language resolve to it.
LocalizationService::Language LocalizationService::SupportedLanguage(Language language) const {
    return std::find(supportedLanguages.begin(), supportedLanguages.end(), language) !=
                   supportedLanguages.end()
               ? language
               : defaultLanguage;
}

LocalizationService::Language LocalizationService::ManualLanguage() const {
    // The cast lets any stored number through; the list check that follows turns one matching no
    // supported language into the default.
    const int stored = _storageService.FindInt(saveKey).value_or(static_cast<int>(defaultLanguage));
    return SupportedLanguage(static_cast<Language>(stored));
}

// Stores the value unchecked and raises no event; the supported list is applied on reading.
void LocalizationService::ManualLanguage(Language language) {
    _storageService.SetInt(saveKey, static_cast<int>(language));
}

// The system language counts only when the manual one comes out as None, which takes a default of
// None or a list that holds None. With a default of en_US and nothing stored, the result is en_US
// whatever the device's language is.
LocalizationService::Language LocalizationService::CurrentLanguage() const {
    const Language manual = ManualLanguage();
    if (manual != Language::None)
        return SupportedLanguage(manual);
    const Language mapped = MapSystemLanguage(_systemLocale.language());
    return mapped == Language::None ? defaultLanguage : SupportedLanguage(mapped);
}

void LocalizationService::CurrentLanguage(Language language) {
    ManualLanguage(language);
    OnLanguageChange.Invoke();
}

std::string_view LocalizationService::GetLanguageText(Language language) {
    return GetLanguageText(static_cast<int>(language));
}

std::string_view LocalizationService::GetLanguageText(int language) {
    // Going through unsigned lets one comparison reject both ends: -1 becomes a huge index and
    // yields "NONE", just as 17 does.
    const auto index = static_cast<unsigned>(language);
    return index < std::size(kLanguages) ? kLanguages[index].displayName : "NONE";
}

std::string LocalizationService::GetLocalizedText(std::string_view code) {
    if (code.empty())
        return {};
    return GetLocalizedText(code, CurrentLanguage());
}

std::string LocalizationService::GetLocalizedText(std::string_view code, Language language) {
    if (code.empty())
        return {};
    return GetLocalizedText(code, language, "[no code]" + std::string(code));
}

std::string LocalizationService::GetLocalizedText(std::string_view code, std::string_view defaultText) {
    if (code.empty())
        return {};
    return GetLocalizedText(code, CurrentLanguage(), defaultText);
}

// The other overloads end here. An empty code is not stopped first, but the index never holds one,
// so it gives the default text. That text is returned as it is, without the line break conversion.
std::string LocalizationService::GetLocalizedText(std::string_view code, Language language,
                                                  std::string_view defaultText) {
    EnsureDictionary();
    const auto found = _localizations.find(std::string(code));
    if (found == _localizations.end())
        return std::string(defaultText);
    return WithLineBreaks(found->second->Localize(language));
}

std::string
LocalizationService::GetLocalizedTextFormattedRtl(std::string_view code, bool reverseForRtl,
                                                  std::span<const engine::FormatArgument> arguments) {
    // Declared outside the branch because the arguments span is pointed at it and read again when
    // the text is formatted.
    std::vector<engine::FormatArgument> reversed;
    if (reverseForRtl) {
        reversed.reserve(arguments.size());
        for (const engine::FormatArgument& argument : arguments)
            reversed.emplace_back(ReverseGraphemeClusters(engine::FormatValue(argument)));
        arguments = reversed;
    }
    if (code.empty())
        return {};
    const Language language = CurrentLanguage();
    std::string text = GetLocalizedText(code, language);
    try {
        return engine::FormatComposite(text, arguments);
    } catch (const engine::FormatError& error) {
        // The index is capped at 17, so an out-of-range language value does not read further into
        // the names.
        _log.Warning(kLogSource, "the text of \"{}\" in {} does not fit its arguments: {}", code,
                     kLanguageNames[std::min<std::size_t>(static_cast<std::size_t>(language), 17)].first,
                     error.what());
        return text;
    }
}

std::string LocalizationService::GetLocalizedDateFormatted(const engine::DateTime& date) const {
    try {
        return MapLanguageCulture(CurrentLanguage()).FormatShortDateTime(date);
    } catch (const std::exception&) {
        // When the language's culture fails to format, the device's own culture is tried, and the
        // invariant one if that is not found.
        const auto culture = engine::Culture::FromName(_systemLocale.currentCultureName());
        return culture ? culture->FormatShortDateTime(date)
                       : engine::Culture::Invariant().FormatShortDateTime(date);
    }
}

engine::Culture LocalizationService::MapLanguageCulture(Language language) {
    const auto index = static_cast<unsigned>(language);
    if (index < std::size(kLanguages))
        if (auto culture = engine::Culture::FromName(kLanguages[index].culture))
            return *culture;
    return *engine::Culture::FromName("en-US");
}

// The result is not checked against the supported list; CurrentLanguage does that with what it
// gets from here.
LocalizationService::Language LocalizationService::MapSystemLanguage(engine::SystemLanguage language) const {
    using engine::SystemLanguage;
    switch (language) {
    case SystemLanguage::Arabic:
        return Language::AR;
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return Language::ZHS;
    case SystemLanguage::ChineseTraditional:
        return Language::ZHT;
    case SystemLanguage::Dutch:
        return Language::NL;
    case SystemLanguage::English:
        // Every English culture other than en-US counts as British, so en-AU gives en_UK.
        return _systemLocale.currentCultureName() == "en-US" ? Language::en_US : Language::en_UK;
    case SystemLanguage::French:
        return _systemLocale.currentCultureName() == "fr-CA" ? Language::FRC : Language::FR;
    case SystemLanguage::German:
        return Language::DE;
    case SystemLanguage::Italian:
        return Language::IT;
    case SystemLanguage::Japanese:
        return Language::JA;
    case SystemLanguage::Korean:
        return Language::KO;
    case SystemLanguage::Polish:
        return Language::PL;
    case SystemLanguage::Portuguese:
        return Language::PTBR;
    case SystemLanguage::Russian:
        return Language::RU;
    case SystemLanguage::Spanish:
        return Language::ES;
    case SystemLanguage::Turkish:
        return Language::TR;
    default:
        return Language::None;
    }
}

std::vector<std::string> LocalizationService::Tags() {
    EnsureDictionary();
    return _codes;
}

// The map points at elements inside the storage's vector, so after that vector gains or loses
// elements this must run again before the next lookup. Elements without a code are skipped and the
// first of a repeated code wins: A, B, A gives the codes A and B.
void LocalizationService::RecalculateLocalizationDictionary() {
    _localizations.clear();
    _codes.clear();
    for (const LocalizationElement& element : _localizationStorage.localizations) {
        if (element.code.empty() || _localizations.contains(element.code))
            continue;
        _localizations.emplace(element.code, &element);
        _codes.push_back(element.code);
    }
    _hasDictionary = true;
}

void LocalizationService::EnsureDictionary() {
    if (!_hasDictionary)
        RecalculateLocalizationDictionary();
}

void LocalizationService::Initialize() {
    // The private setter is used, so OnLanguageChange is not raised. A system language with no
    // match stores None, which still counts as a stored key, so a later call does not map again.
    if (!_storageService.HasKey(saveKey))
        ManualLanguage(MapSystemLanguage(_systemLocale.language()));
    RecalculateLocalizationDictionary();
}

} // namespace Ostrel::Common
