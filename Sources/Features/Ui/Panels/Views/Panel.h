#pragma once

#include "Engine/Core/Behaviour.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"

#include <string_view>

namespace Ostrel {

// Marks its object's ui entity as a main-menu panel; buttons inside it take
// it as their parent container.
class Panel final : public engine::Cloneable<Panel, engine::Behaviour>, public IUiObjectEntity {
public:
    static constexpr std::string_view kLogSource = "Panel";

    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}
};

} // namespace Ostrel
