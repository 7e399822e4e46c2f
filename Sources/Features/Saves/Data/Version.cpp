#include "Sources/Features/Saves/Data/Version.h"

#include <stdexcept>

namespace Ostrel {

std::string Version::AsString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
}

const std::regex& Version::VersionPattern() {
    static const std::regex pattern(R"((\d{1,2})\.(\d{1,2})\.(\d{1,2})([\.-].*)?)");
    return pattern;
}

Version Version::FromString(std::string_view text) {
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(text.begin(), text.end(), match, VersionPattern())) {
        throw std::invalid_argument("Provided version (" + std::string(text) +
                                    ") does not match version pattern MAJOR.MINOR.PATCH");
    }
    return {std::stoi(match[1].str()), std::stoi(match[2].str()), std::stoi(match[3].str())};
}

} // namespace Ostrel
