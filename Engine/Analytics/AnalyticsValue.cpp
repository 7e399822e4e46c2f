/*
 * Implements the parts of analytics values that need the complete dictionary type, and the
 * dictionary itself as a flat list searched from the front. A value shares its nested dictionary
 * through a pointer to const, so copying the value does not copy the nested entries. Text and
 * comparison recurse through both types.
 */
#include "Engine/Analytics/AnalyticsValue.h"

#include "Engine/Locale/CompositeFormat.h"

#include <algorithm>

namespace engine {

AnalyticsValue::AnalyticsValue(AnalyticsDictionary dictionary)
    : value_(std::make_shared<const AnalyticsDictionary>(std::move(dictionary))) {}

const AnalyticsDictionary* AnalyticsValue::AsDictionary() const {
    const auto* nested = std::get_if<Dictionary>(&value_);
    return nested != nullptr ? nested->get() : nullptr;
}

std::string AnalyticsValue::ToText() const {
    struct Text {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool value) const { return FormatValue(value); }
        std::string operator()(std::int32_t value) const { return FormatValue(value); }
        std::string operator()(std::int64_t value) const { return FormatValue(value); }
        std::string operator()(float value) const { return FormatValue(value); }
        std::string operator()(double value) const { return FormatValue(value); }
        std::string operator()(const std::string& value) const { return value; }
        std::string operator()(const Dictionary& value) const {
            std::string text = "{";
            // The size is 1 while the text holds just the brace, so no separator precedes the
            // first entry: a=1 and b=true give {a=1, b=True}. Strings are neither quoted nor
            // escaped.
            if (value)
                for (const auto& [key, nested] : *value)
                    text += (text.size() > 1 ? ", " : "") + key + "=" + nested.ToText();
            return text + "}";
        }
    };
    return std::visit(Text{}, value_);
}

// Variant equality would compare dictionary pointers, so nested dictionaries are compared by
// content here. Entry order counts, and so does the number type: int32 1 and int64 1 differ.
bool operator==(const AnalyticsValue& a, const AnalyticsValue& b) {
    const auto* left = a.AsDictionary();
    const auto* right = b.AsDictionary();
    if (left != nullptr || right != nullptr)
        return left != nullptr && right != nullptr && *left == *right;
    return a.value_ == b.value_;
}

// Going through Set keeps keys unique: {a=1, b=2, a=3} ends as {a=3, b=2}.
AnalyticsDictionary::AnalyticsDictionary(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries)
        Set(entry.first, entry.second);
}

void AnalyticsDictionary::Set(std::string key, AnalyticsValue value) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.first == key; });
    if (found != entries_.end())
        found->second = std::move(value);
    else
        entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the entry list, so a later Set that adds a key, or a Clear, can leave it
// dangling.
const AnalyticsValue* AnalyticsDictionary::Find(std::string_view key) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.first == key; });
    return found != entries_.end() ? &found->second : nullptr;
}

} // namespace engine
