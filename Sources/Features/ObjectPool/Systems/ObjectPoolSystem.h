#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/ObjectPool/Systems/GameplayObjectPoolPrewarmSystem.h"
#include "Sources/Features/ObjectPool/Systems/PersistentObjectPoolPrewarmSystem.h"

#include <memory>

class Contexts;

namespace Ostrel {

// The fixed step systems that fill the two object pools from their configurations.
class ObjectPoolSystem final : public InjectableFeature {
public:
    explicit ObjectPoolSystem(Contexts& contexts)
        : InjectableFeature("ObjectPoolSystem") {
        Add(std::make_unique<PersistentObjectPoolPrewarmSystem>(contexts));
        Add(std::make_unique<GameplayObjectPoolPrewarmSystem>(contexts));
    }
};

} // namespace Ostrel
