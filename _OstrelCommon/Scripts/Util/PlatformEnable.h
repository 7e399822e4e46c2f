#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Common {

// Shows or hides its object by the platform the game runs on: active as
// `enable` says when the platform is listed, the opposite when it is not.
class PlatformEnable : public engine::Cloneable<PlatformEnable, engine::Behaviour>,
                       public engine::IInjectable {
public:
    std::vector<std::string> platforms; // platform names, as the application reports them ("Linux")
    bool enable = true;

    static void DescribeFields(engine::FieldTable<PlatformEnable>& fields);

    // Decides when the object is created, from the application's platform.
    void Inject(engine::InjectContext& context) override;
    void Apply(std::string_view platform);
};

} // namespace Ostrel::Common
