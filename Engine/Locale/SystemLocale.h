#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device's language, as far as the game tells languages apart.
enum class SystemLanguage {
    Unknown, // no language is set ("C", "POSIX", nothing)
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Other, // a language the game has no text for
};

// The locale variables of a process (LC_ALL wins over LC_MESSAGES, which
// wins over LANG); tests give their own.
struct LocaleVariables {
    std::string lcAll;
    std::string lcMessages;
    std::string lang;

    static LocaleVariables FromEnvironment();
    // The first one that is set: "en_US.UTF-8", "fr_CA", "C" ...
    std::string_view Effective() const;
};

// The system language and the current culture that the locale variables name.
class SystemLocale {
public:
    SystemLocale() = default;
    explicit SystemLocale(const LocaleVariables& variables);
    SystemLocale(SystemLanguage language, std::string currentCultureName)
        : language_(language)
        , currentCultureName_(std::move(currentCultureName)) {}

    static SystemLocale FromEnvironment() { return SystemLocale(LocaleVariables::FromEnvironment()); }

    SystemLanguage language() const { return language_; }
    // The culture tag: "en_US.UTF-8" is "en-US", "zh_TW" is "zh-TW"; empty
    // (the invariant culture) for "C", "POSIX" or nothing.
    const std::string& currentCultureName() const { return currentCultureName_; }

private:
    SystemLanguage language_ = SystemLanguage::Unknown;
    std::string currentCultureName_;
};

} // namespace engine
