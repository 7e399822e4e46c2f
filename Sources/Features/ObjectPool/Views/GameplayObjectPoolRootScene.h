#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"

class Contexts;

namespace Ostrel {

// Makes the scene it sits in the place where the gameplay pool keeps idle
// objects: registers itself as the meta GameplayObjectPoolRoot when injected,
// and removes that registration when destroyed, unless another one replaced it.
class GameplayObjectPoolRootScene : public engine::Cloneable<GameplayObjectPoolRootScene, engine::Behaviour>,
                                    public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);

protected:
    void OnDestroy() override;

private:
    Contexts* _contexts = nullptr;
};

} // namespace Ostrel
