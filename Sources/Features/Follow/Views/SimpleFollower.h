#pragma once

#include "Engine/Core/Behaviour.h"
#include "Sources/Features/Follow/FollowParams.h"

namespace Ostrel {

// Applies its follow parameters to its own object after every frame's updates.
class SimpleFollower : public engine::Cloneable<SimpleFollower, engine::Behaviour> {
public:
    FollowParams followParams{};

protected:
    void Awake() override { _transform = &transform(); }
    void LateUpdate() override {
        if (_transform != nullptr)
            followParams.Follow(*_transform);
    }

private:
    engine::Transform* _transform = nullptr;
};

} // namespace Ostrel
