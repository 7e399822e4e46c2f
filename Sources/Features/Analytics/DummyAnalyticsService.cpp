/*
 * Turns a custom event into readable text for the log. The CreateEvent overloads all end in
 * Create, which runs the callbacks and then logs what Describe builds from the name, the cached
 * common properties and the optional parameters.
 */
#include "Sources/Features/Analytics/DummyAnalyticsService.h"

#include "Engine/Core/Log.h"

namespace Ostrel {
namespace {

// Recurses with one more tab for each level: with a tab as indentation, {a: {b: x}} gives "a={"
// after one tab, "b=x" after two and "}" after one.
void AppendParameters(std::string& text, const AnalyticsParameters& parameters,
                      const std::string& indentation) {
    for (const auto& [key, value] : parameters) {
        if (const AnalyticsParameters* nested = value.AsDictionary()) {
            text += indentation + key + "={\n";
            AppendParameters(text, *nested, indentation + "\t");
            text += indentation + "}\n";
        } else {
            text += indentation + key + "=" + value.ToText() + "\n";
        }
    }
}

} // namespace

std::string DummyAnalyticsService::Describe(const std::string& eventName,
                                            const AnalyticsParameters* parameters) const {
    std::string text = "EventName=" + eventName + "\nCommonProperties={\n";
    for (const auto& [key, value] : _cachedCommonProperties)
        text += "\t" + key + "=" + value.ToText() + "\n";
    text += "}\n";
    // Null leaves the Parameters block out; an empty dictionary still prints its braces.
    if (parameters != nullptr) {
        text += "Parameters={\n";
        AppendParameters(text, *parameters, "\t");
        text += "}\n";
    }
    return text;
}

void DummyAnalyticsService::Create(const std::string& eventName, const AnalyticsParameters* parameters) {
    // Callbacks run before Describe reads the common properties, so one that sets a property here
    // still gets it into this event's text.
    _onBeforeEventCreateCallback.Invoke(eventName);
    _log.Debug(DummyLogTag, "{}", Describe(eventName, parameters));
}

void DummyAnalyticsService::CreateEvent(const std::string& eventName) {
    Create(eventName, nullptr);
}

void DummyAnalyticsService::CreateEvent(const std::string& eventName, const std::string& key,
                                        engine::AnalyticsValue value) {
    const AnalyticsParameters parameters{{key, std::move(value)}};
    Create(eventName, &parameters);
}

void DummyAnalyticsService::CreateEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    Create(eventName, &parameters);
}

} // namespace Ostrel
