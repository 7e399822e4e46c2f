/*
 * Turns each typed analytics call into one uniform record and hands it to the backend's Submit.
 * Every method fills the arguments dictionary with its parameters by name, in a fixed order, and
 * takes its own copy of the caller's properties. No state is kept between calls.
 */
#include "Engine/Analytics/AnalyticsSdk.h"

namespace engine {
namespace {

// A null pointer becomes nullopt while an empty dictionary stays an empty dictionary, so a backend
// can tell the two apart.
std::optional<AnalyticsDictionary> Copy(const AnalyticsDictionary* properties) {
    if (properties == nullptr)
        return std::nullopt;
    return *properties;
}

} // namespace

void AnalyticsSdk::GameStarted(std::string_view levelName, const AnalyticsDictionary* properties) {
    Submit({"GameStarted", {{"levelName", levelName}}, Copy(properties)});
}

void AnalyticsSdk::GameStarted(int levelNumber, const AnalyticsDictionary* properties) {
    Submit({"GameStarted", {{"levelNumber", levelNumber}}, Copy(properties)});
}

void AnalyticsSdk::GameFinished(float score, const AnalyticsDictionary* properties) {
    Submit({"GameFinished", {{"score", score}}, Copy(properties)});
}

void AnalyticsSdk::GameFinished(bool levelCompleted, float score, std::string_view levelName,
                                const AnalyticsDictionary* properties) {
    Submit({"GameFinished",
            {{"levelCompleted", levelCompleted}, {"score", score}, {"levelName", levelName}},
            Copy(properties)});
}

void AnalyticsSdk::GameFinished(bool levelCompleted, float score, const AnalyticsDictionary* properties) {
    Submit({"GameFinished", {{"levelCompleted", levelCompleted}, {"score", score}}, Copy(properties)});
}

void AnalyticsSdk::CustomEvent(std::string_view eventName, const AnalyticsDictionary* properties,
                               const std::string* eventType, const std::vector<std::string>* providers) {
    AnalyticsDictionary arguments{{"eventName", eventName}};
    // An omitted eventType or providers leaves no key at all, rather than an empty value.
    if (eventType != nullptr)
        arguments.Set("eventType", *eventType);
    if (providers != nullptr) {
        // Values have no list kind, so providers {"a", "b"} becomes the dictionary {0=a, 1=b}; an
        // empty list gives an empty dictionary.
        AnalyticsDictionary list;
        for (std::size_t i = 0; i < providers->size(); ++i)
            list.Set(std::to_string(i), (*providers)[i]);
        arguments.Set("providers", std::move(list));
    }
    Submit({"CustomEvent", std::move(arguments), Copy(properties)});
}

} // namespace engine
