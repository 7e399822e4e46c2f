/*
 * Turns a process's locale variables into a language the game tells apart and a culture tag.
 * FromEnvironment copies the variables, Effective picks the one that counts, and the SystemLocale
 * constructor splits it once and hands the same parts to LanguageOf and CultureOf. An empty
 * language code stands for no language throughout and ends as Unknown with an empty tag.
 */
#include "Engine/Locale/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold
    // for bytes from 0x80 up, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct Parts {
    std::string language;
    std::string territory;
    std::string modifier; // after '@' ("latin", "hant")
};

// "ll_TT.codeset@modifier" split into its parts; empty for "C" and "POSIX".
Parts Split(std::string_view value) {
    Parts parts;
    if (value.empty() || value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0)
        return parts;
    // The modifier comes off before the codeset because it stands behind it: "sr_RS.UTF-8@latin"
    // yields "latin", then "sr_RS". Cutting at the dot first would lose it.
    const std::size_t at = value.find('@');
    if (at != std::string_view::npos) {
        parts.modifier = Lower(value.substr(at + 1));
        value = value.substr(0, at);
    }
    const std::size_t dot = value.find('.');
    if (dot != std::string_view::npos)
        value = value.substr(0, dot);
    const std::size_t separator = value.find_first_of("_-");
    parts.language = Lower(value.substr(0, separator));
    if (separator != std::string_view::npos)
        parts.territory = std::string(value.substr(separator + 1));
    return parts;
}

SystemLanguage LanguageOf(const Parts& parts) {
    const std::string& code = parts.language;
    if (code.empty())
        return SystemLanguage::Unknown;
    // Territory case is kept by Split, so it is lowered here to compare. Plain "zh" names neither
    // script nor a listed territory and stays Chinese.
    if (code == "zh") {
        const std::string territory = Lower(parts.territory);
        if (parts.modifier == "hant" || territory == "tw" || territory == "hk" || territory == "mo")
            return SystemLanguage::ChineseTraditional;
        if (parts.modifier == "hans" || territory == "cn" || territory == "sg")
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kLanguages[] = {
        {"ar", SystemLanguage::Arabic},     {"nl", SystemLanguage::Dutch},   {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},  {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},  {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian}, {"es", SystemLanguage::Spanish},
        {"tr", SystemLanguage::Turkish},
    };
    for (const Entry& entry : kLanguages)
        if (code == entry.code)
            return entry.language;
    return SystemLanguage::Other;
}

std::string CultureOf(const Parts& parts) {
    if (parts.language.empty())
        return {};
    std::string name = parts.language;
    if (!parts.territory.empty()) {
        std::string territory = parts.territory;
        std::transform(territory.begin(), territory.end(), territory.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        name += "-" + territory;
    }
    return name;
}

std::string Read(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, from which no std::string may be built; unset and
    // empty thus look alike to Effective.
    return value != nullptr ? value : "";
}

} // namespace

LocaleVariables LocaleVariables::FromEnvironment() {
    return {Read("LC_ALL"), Read("LC_MESSAGES"), Read("LANG")};
}

// The view points into this object's strings, so it must not outlive them. A set "C" counts as a
// value: LC_ALL=C hides LANG=fr_FR.
std::string_view LocaleVariables::Effective() const {
    if (!lcAll.empty())
        return lcAll;
    if (!lcMessages.empty())
        return lcMessages;
    return lang;
}

SystemLocale::SystemLocale(const LocaleVariables& variables) {
    const Parts parts = Split(variables.Effective());
    language_ = LanguageOf(parts);
    currentCultureName_ = CultureOf(parts);
}

} // namespace engine
