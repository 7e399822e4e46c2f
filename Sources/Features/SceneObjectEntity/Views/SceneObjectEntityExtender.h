#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

namespace Ostrel {

// For child objects attached below a bridge after it created its entity: when
// it starts, the processors of its object and children join the nearest bridge's
// list and get OnEntityCreated at once.
class SceneObjectEntityExtender : public engine::Cloneable<SceneObjectEntityExtender, engine::Behaviour> {
protected:
    void Start() override {
        SceneObjectEntity* goe = gameObject().GetComponentInParent<SceneObjectEntity>(true);
        _goe = goe != nullptr ? engine::Ref<SceneObjectEntity>(goe) : engine::Ref<SceneObjectEntity>();
        if (goe != nullptr && goe->IsCreated())
            goe->GetInterfacesFromTransform(transform(), true);
    }

private:
    engine::Ref<SceneObjectEntity> _goe;
};

} // namespace Ostrel
