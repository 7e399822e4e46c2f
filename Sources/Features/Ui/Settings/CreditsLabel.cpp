/*
 * Composes the credits as one string and puts it in the label on the same object. Injection looks
 * up the config, Init finds the label, and BuildText joins prefix, names and suffix in that order.
 * The text functions are static and take their random source as an argument, so they work without
 * a label or a scene.
 */
#include "Sources/Features/Ui/Settings/CreditsLabel.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "_OstrelCommon/Scripts/Ui/ITextLabel.h"

namespace Ostrel {

void CreditsConfig::DescribeFields(engine::FieldTable<CreditsConfig>& fields) {
    fields.Add("prefix", &CreditsConfig::prefix, "Written before the names");
    fields.Add("randomOrder", &CreditsConfig::randomOrder, "Shuffle the names each time");
    fields.Add("people", &CreditsConfig::people, "One name per entry");
    fields.Add("suffix", &CreditsConfig::suffix, "Written after the names");
}

void CreditsLabel::Inject(engine::InjectContext& context) {
    // The config is optional: without one the label keeps the text it already has.
    if (const CreditsConfig* config = context.TryResolve<CreditsConfig>()) {
        Init(*config);
        return;
    }
    runtime().log().Warning("CreditsLabel", "no CreditsConfig is bound; '{}' stays as it is",
                            gameObject().name());
}

void CreditsLabel::Init(const CreditsConfig& creditsConfig) {
    auto* label = gameObject().GetComponent<Common::ITextLabel>();
    if (label == nullptr) {
        runtime().log().Error("CreditsLabel", "'{}' has no text label for the credits", gameObject().name());
        return;
    }
    label->SetText(BuildText(creditsConfig, runtime().random()));
}

// Each part ends in a line break, so the result does too. An empty prefix or suffix adds no blank
// line, and an empty config gives an empty string.
std::string CreditsLabel::BuildText(const CreditsConfig& config, engine::Random& random) {
    std::string text;
    if (!config.prefix.empty())
        text.append(config.prefix).append("\n");
    AppendPeople(text, config.people, config.randomOrder, random);
    if (!config.suffix.empty())
        text.append(config.suffix).append("\n");
    return text;
}

void CreditsLabel::AppendPeople(std::string& text, const std::vector<std::string>& people, bool randomOrder,
                                engine::Random& random) {
    if (!randomOrder) {
        for (const std::string& name : people)
            text.append(name).append("\n");
        return;
    }
    // Draws from a copy, so the config keeps its own order and its names for the next call.
    std::vector<std::string> left = people;
    while (!left.empty()) {
        // The upper bound must be exclusive, or the index could run past the end. For A, B, C and
        // draws 1, 0, 0 the output is B, A, C: each erase closes the gap, and the range shrinks
        // with the list.
        const int index = random.Range(0, static_cast<int>(left.size()));
        text.append(left[static_cast<std::size_t>(index)]).append("\n");
        left.erase(left.begin() + index);
    }
}

} // namespace Ostrel
