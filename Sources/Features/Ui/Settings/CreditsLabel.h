#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Ostrel {

// The lines of the credits screen.
struct CreditsConfig : engine::Asset {
    std::string prefix;
    bool randomOrder = false;
    std::vector<std::string> people;
    std::string suffix;

    static void DescribeFields(engine::FieldTable<CreditsConfig>& fields);
};

// Fills the text label of its object with the credits, once, when injected.
class CreditsLabel final : public engine::Cloneable<CreditsLabel, engine::Behaviour>,
                           public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(const CreditsConfig& creditsConfig);

    // Each name and a line break; in random order each name still once.
    static void AppendPeople(std::string& text, const std::vector<std::string>& people, bool randomOrder,
                             engine::Random& random);
    static std::string BuildText(const CreditsConfig& config, engine::Random& random);
};

} // namespace Ostrel
