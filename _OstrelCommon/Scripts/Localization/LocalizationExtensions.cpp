/*
 * Splits UTF-8 text into elements that must stay together and can put them in reverse order.
 * GraphemeClusters decodes one base code point at a time and lets the combining marks after it
 * join; ReverseGraphemeClusters appends those pieces from last to first, leaving the bytes within
 * each piece in order.
 */
#include "_OstrelCommon/Scripts/Localization/LocalizationExtensions.h"

#include "Engine/Locale/UnicodeCategory.h"
#include "Engine/Locale/Utf8.h"

namespace Ostrel {
namespace {

engine::UnicodeCategory CategoryOf(const engine::Utf8CodePoint& point) {
    // A byte that starts no code point is treated like an unpaired surrogate.
    return point.valid ? engine::GetUnicodeCategory(point.value) : engine::UnicodeCategory::Cs;
}

bool StandsAlone(engine::UnicodeCategory category) {
    using engine::UnicodeCategory;
    return engine::IsCombiningMark(category) || category == UnicodeCategory::Cc ||
           category == UnicodeCategory::Cf || category == UnicodeCategory::Cn ||
           category == UnicodeCategory::Cs;
}

} // namespace

std::vector<std::string_view> GraphemeClusters(std::string_view text) {
    std::vector<std::string_view> elements;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        const engine::Utf8CodePoint base = engine::DecodeUtf8(text, position);
        position += base.length;
        // A base that stands alone takes no marks, so text starting with two combining marks gives
        // two elements.
        if (!StandsAlone(CategoryOf(base))) {
            while (position < text.size()) {
                const engine::Utf8CodePoint next = engine::DecodeUtf8(text, position);
                // For "e", U+0301, "x" the mark joins the "e" and "x" ends the run, giving
                // elements of 3 bytes and 1 byte.
                if (!next.valid || !engine::IsCombiningMark(engine::GetUnicodeCategory(next.value)))
                    break;
                position += next.length;
            }
        }
        elements.push_back(text.substr(start, position - start));
    }
    return elements;
}

std::string ReverseGraphemeClusters(std::string_view text) {
    const std::vector<std::string_view> elements = GraphemeClusters(text);
    std::string reversed;
    // The elements cover the text without gaps or overlap, so the result has exactly this size.
    reversed.reserve(text.size());
    for (auto element = elements.rbegin(); element != elements.rend(); ++element)
        reversed.append(*element);
    return reversed;
}

} // namespace Ostrel
