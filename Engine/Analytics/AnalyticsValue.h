#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class AnalyticsDictionary;

// One value of an analytics property: nothing, a truth value, a 32- or
// 64-bit integer, a float or double, a text, or a nested dictionary (shared,
// never changed once built).
class AnalyticsValue {
public:
    using Dictionary = std::shared_ptr<const AnalyticsDictionary>;
    using Variant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 Dictionary>;

    AnalyticsValue() = default;
    AnalyticsValue(bool value) // NOLINT: implicit, values are written as plain literals
        : value_(value) {}
    AnalyticsValue(std::int32_t value) // NOLINT
        : value_(value) {}
    AnalyticsValue(std::int64_t value) // NOLINT
        : value_(value) {}
    AnalyticsValue(float value) // NOLINT
        : value_(value) {}
    AnalyticsValue(double value) // NOLINT
        : value_(value) {}
    AnalyticsValue(std::string value) // NOLINT
        : value_(std::move(value)) {}
    AnalyticsValue(std::string_view value) // NOLINT
        : value_(std::string(value)) {}
    AnalyticsValue(const char* value) // NOLINT
        : value_(std::string(value != nullptr ? value : "")) {}
    AnalyticsValue(AnalyticsDictionary dictionary); // NOLINT

    const Variant& value() const { return value_; }
    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(value_);
    }
    template <typename T>
    const T& Get() const {
        return std::get<T>(value_);
    }
    // The nested dictionary, or null for any other value.
    const AnalyticsDictionary* AsDictionary() const;

    // The value's text form: "True"/"False", numbers in the invariant
    // culture's shortest form, a dictionary as "{key=value, ...}".
    std::string ToText() const;

    friend bool operator==(const AnalyticsValue& a, const AnalyticsValue& b);

private:
    Variant value_;
};

// Properties by key, kept in the order the keys were first set; setting a key
// again replaces its value in place.
class AnalyticsDictionary {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsDictionary() = default;
    AnalyticsDictionary(std::initializer_list<Entry> entries);

    void Set(std::string key, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view key) const;
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    friend bool operator==(const AnalyticsDictionary&, const AnalyticsDictionary&) = default;

private:
    std::vector<Entry> entries_;
};

} // namespace engine
