#pragma once

#include "Engine/Core/Behaviour.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"

#include <string_view>
#include <utility>

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

// Gives its object's ui entity an Index: a fixed value, or the object's place
// among its parent's children.
class AddIndexComponent : public engine::Cloneable<AddIndexComponent, engine::Behaviour>,
                          public IUiObjectEntity {
public:
    enum class Mode { Explicit = 0, ChildIndex = 1 };

    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}

    static void DescribeFields(engine::FieldTable<AddIndexComponent>& fields);

    Mode mode = Mode::Explicit;
    int value = 0;
};

inline constexpr std::pair<std::string_view, AddIndexComponent::Mode> kAddIndexModeNames[] = {
    {"Explicit", AddIndexComponent::Mode::Explicit},
    {"ChildIndex", AddIndexComponent::Mode::ChildIndex},
};
constexpr const auto& EnumEntries(AddIndexComponent::Mode) {
    return kAddIndexModeNames;
}

} // namespace Ostrel
