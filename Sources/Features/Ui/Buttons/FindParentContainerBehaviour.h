#pragma once

#include "Engine/Core/Behaviour.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"

namespace Ostrel {

// Tells an element which window it sits in: the post-creation pass gives
// its entity `ParentContainer`, the entity of the nearest window on the
// object or above it.
class FindParentContainerBehaviour
    : public engine::Cloneable<FindParentContainerBehaviour, engine::Behaviour>,
      public IUiPostObjectEntityCreation {
public:
    void OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) override;

    static void TryFindParentContainer(UiObjectEntity& uoe);
};

} // namespace Ostrel
