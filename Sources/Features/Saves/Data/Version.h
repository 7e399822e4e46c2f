#pragma once

#include <string>
#include <string_view>

namespace Ostrel {

// An application version of three parts.
struct Version {
    // The parts keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    int Major = 0;
    int Minor = 0;
    int Patch = 0;
    // NOLINTEND(readability-identifier-naming)

    Version() = default;
    Version(int major, int minor, int patch)
        : Major(major)
        , Minor(minor)
        , Patch(patch) {}

    // Major * 10000 + Minor * 100 + Patch: orders versions whose parts are below 100.
    int AsInteger() const { return Major * 10000 + Minor * 100 + Patch; }
    static Version FromInteger(int value) { return {value / 10000, value / 100 % 100, value % 100}; }

    std::string AsString() const;
    std::string ToString() const { return AsString(); }

    // The first MAJOR.MINOR.PATCH (one or two digits each) found anywhere in
    // the text; text around it is ignored. Throws std::invalid_argument when
    // there is none.
    static Version FromString(std::string_view text);

    // The form FromString searches for, as a regular expression; FromString
    // scans for it by hand, in time and stack linear in the text.
    // NOLINTNEXTLINE(readability-identifier-naming): named by the game's design
    static constexpr std::string_view VersionPattern = R"((\d{1,2})\.(\d{1,2})\.(\d{1,2})([\.-].*)?)";
};

} // namespace Ostrel
