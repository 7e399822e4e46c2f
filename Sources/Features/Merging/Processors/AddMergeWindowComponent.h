#pragma once

#include "Engine/Core/Behaviour.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

// Flags the merge window's ui entity, so features can tell it from other windows.
class AddMergeWindowComponent final : public engine::Cloneable<AddMergeWindowComponent, engine::Behaviour>,
                                      public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}
    static void DescribeFields(engine::FieldTable<AddMergeWindowComponent>& /*fields*/) {}
};

} // namespace Ostrel
