/*
 * Turns a language tag into a canonical culture name and writes dates in that culture's short form
 * through ICU. FromName lets a tag through only when ICU parses all of it and knows its language.
 * The pattern and the formatted text both come from the formatter ShortDateTimeFormat creates, so
 * they agree with each other. The invariant culture skips ICU, and where ICU cannot supply a
 * formatter the invariant form is used instead.
 */
#include "Engine/Locale/Culture.h"

#include "Engine/Locale/CompositeFormat.h"

#include <memory>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uloc.h>

namespace engine {
namespace {

icu::Locale LocaleOf(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

// Null when ICU could not create the formatter; both callers then fall back to the invariant form.
std::unique_ptr<icu::DateFormat> ShortDateTimeFormat(const std::string& name) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kShort, icu::DateFormat::kShort, LocaleOf(name)));
    if (format) {
        // The value is a local clock reading already: format it as it stands.
        format->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/UTC"));
    }
    return format;
}

} // namespace

std::optional<Culture> Culture::FromName(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    char canonical[ULOC_FULLNAME_CAPACITY];
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    const std::string tag(name);
    uloc_forLanguageTag(tag.c_str(), canonical, sizeof canonical, &parsed, &status);
    // ICU can stop at an ill-formed subtag and still report success, so the parsed length must
    // equal that of the whole tag.
    if (U_FAILURE(status) || parsed != static_cast<int32_t>(tag.size()))
        return std::nullopt;
    const icu::Locale locale(canonical);
    // A language ICU does not know has no three-letter code; "xx-ZZ" is well formed and is turned
    // away here.
    if (locale.isBogus() || std::string(locale.getISO3Language()).empty())
        return std::nullopt;
    char bcp47[ULOC_FULLNAME_CAPACITY];
    status = U_ZERO_ERROR;
    uloc_toLanguageTag(canonical, bcp47, sizeof bcp47, true, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    return Culture(bcp47);
}

std::string Culture::ShortDateTimePattern() const {
    if (IsInvariant())
        return "MM/dd/yyyy HH:mm";
    auto format = ShortDateTimeFormat(name_);
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    if (simple == nullptr)
        return "MM/dd/yyyy HH:mm";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    std::string text;
    pattern.toUTF8String(text);
    return text;
}

std::string Culture::FormatShortDateTime(const DateTime& value) const {
    if (IsInvariant())
        return FormatValue(value, "g");
    auto format = ShortDateTimeFormat(name_);
    if (!format)
        return FormatValue(value, "g");
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone("Etc/UTC"), status);
    if (U_FAILURE(status))
        return FormatValue(value, "g");
    // Clearing drops the current time the calendar starts with, milliseconds included. ICU counts
    // months from 0, hence Month() - 1.
    calendar.clear();
    calendar.set(value.Year(), value.Month() - 1, value.Day(), value.Hour(), value.Minute(), value.Second());
    icu::UnicodeString formatted;
    icu::FieldPosition position;
    format->format(calendar, formatted, position);
    std::string text;
    formatted.toUTF8String(text);
    return text;
}

} // namespace engine
