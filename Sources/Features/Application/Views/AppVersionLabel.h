#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

#include <string>

namespace engine {
struct ApplicationInfo;
}

namespace Ostrel {

class AppInfoService;

// Shows "platform/vVERSION/FLAGS/build date" on the text label of its object,
// for example "Linux/v0.1.0/RF/03/05/2024 21:07:02": the flags are D for a
// debug build or R, then F, then "+editor" inside an editor.
class AppVersionLabel final : public engine::Cloneable<AppVersionLabel, engine::Behaviour>,
                              public engine::IInjectable {
public:
    AppVersionLabel() = default;
    AppVersionLabel(const AppVersionLabel& other)
        : Cloneable(other) {}

    void Inject(engine::InjectContext& context) override;
    void Init(const AppInfoService& appInfo);

    static std::string Compose(const AppInfoService& appInfo, const engine::ApplicationInfo& application);
};

} // namespace Ostrel
