#pragma once

#include "Engine/Core/Ref.h"
#include "Sources/Features/ObjectPool/Services/ObjectPoolService.h"

namespace Ostrel {

class PersistentObjectPoolContainer;

// The pool of objects that outlive levels; idle objects wait under the
// PersistentObjectPoolContainer (at the top of the active scene without one).
class PersistentObjectPoolService final : public ObjectPoolService {
public:
    using ObjectPoolService::ObjectPoolService;

    void Init(PersistentObjectPoolContainer& persistentObjectPoolContainer);

protected:
    engine::Transform* GetDefaultParent() override;
    engine::SceneId GetPoolDefaultScene() override;

private:
    engine::Ref<engine::GameObject> _defaultParent;
};

} // namespace Ostrel
