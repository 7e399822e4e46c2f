#pragma once

#include "Engine/Locale/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A culture named by its language tag ("en-US", "fr-CA", "pl"); the
// invariant culture has the empty name. Only the date and time patterns of a
// culture are read from the locale data; the game formats and parses numbers
// and dates in the invariant culture.
class Culture {
public:
    // The culture of a well-formed tag whose language the locale data knows;
    // nothing otherwise ("xx-ZZ", "", "en_US@").
    static std::optional<Culture> FromName(std::string_view name);
    static Culture Invariant() { return Culture(std::string()); }

    // The canonical tag ("en-us" gives "en-US").
    const std::string& name() const { return name_; }
    bool IsInvariant() const { return name_.empty(); }

    // The culture's short date and time pattern in the locale data's pattern
    // syntax ("M/d/yy, h:mm a" for en-US); the invariant culture's is
    // "MM/dd/yyyy HH:mm".
    std::string ShortDateTimePattern() const;
    // A date and time written with that pattern.
    std::string FormatShortDateTime(const DateTime& value) const;

    friend bool operator==(const Culture&, const Culture&) = default;

private:
    explicit Culture(std::string name)
        : name_(std::move(name)) {}

    std::string name_;
};

} // namespace engine
