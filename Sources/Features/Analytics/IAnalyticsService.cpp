/*
 * Flattens and counts nested event parameters by recursion. Both walks treat a nested dictionary
 * as a container and not as a value, so an empty one adds no entry and counts as 0.
 */
#include "Sources/Features/Analytics/IAnalyticsService.h"

namespace Ostrel {

AnalyticsParameters& IAnalyticsService::UnpackNestedParameters(const AnalyticsParameters& parameters,
                                                               AnalyticsParameters& converted,
                                                               std::string_view prefix) {
    for (const auto& [key, value] : parameters) {
        // Names grow on the way down: {a: {b: {c: 1}}} passes the prefixes "a_" and "a_b_" and
        // ends as "a_b_c". The keys "a_b" and "b" inside "a" would share one name.
        std::string name = std::string(prefix) + key;
        if (const AnalyticsParameters* nested = value.AsDictionary())
            UnpackNestedParameters(*nested, converted, name + "_");
        else if (value.Is<std::int32_t>())
            converted.Set(std::move(name), static_cast<std::int64_t>(value.Get<std::int32_t>()));
        else if (value.Is<std::int64_t>())
            converted.Set(std::move(name), value.Get<std::int64_t>());
        else if (value.Is<float>())
            converted.Set(std::move(name), static_cast<double>(value.Get<float>()));
        else if (value.Is<double>())
            converted.Set(std::move(name), value.Get<double>());
        else
            converted.Set(std::move(name), value.ToText());
    }
    return converted;
}

AnalyticsParameters IAnalyticsService::UnpackNestedParameters(const AnalyticsParameters& parameters) {
    AnalyticsParameters converted;
    UnpackNestedParameters(parameters, converted);
    return converted;
}

// {a: 1, b: {c: 2, d: 3}} counts 1 + 2 = 3.
int IAnalyticsService::GetParametersCount(const AnalyticsParameters& parameters) {
    int count = 0;
    for (const auto& [key, value] : parameters)
        count += value.AsDictionary() != nullptr ? GetParametersCount(*value.AsDictionary()) : 1;
    return count;
}

} // namespace Ostrel
