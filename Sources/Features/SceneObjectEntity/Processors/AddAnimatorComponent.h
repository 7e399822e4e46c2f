#pragma once

#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

namespace Ostrel {

// Gives the object's game entity the unique Animator component: a weak
// handle to the first animator on the object or its active children. An
// object without one gets nothing, and the error is logged.
class AddAnimatorComponent final : public ISceneObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;
};

} // namespace Ostrel
