#pragma once

#include "Engine/Core/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel::Common {

// Spins its object every frame on scaled time. In Euler mode `amount` is
// degrees a second about each local axis; otherwise it is the axis, its
// length the degrees a second, turned about in the parent's frame
// (`isLocal`) or in the world.
class Rotate final : public engine::Cloneable<Rotate, engine::Behaviour> {
public:
    glm::vec3 amount{0.0f, 90.0f, 0.0f};
    bool isLocal = false;
    bool eulerAngles = false;
    float speedFactor = 1.0f;

    static void DescribeFields(engine::FieldTable<Rotate>& fields);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Transform* _parent = nullptr;
    bool _hadParent = false;
    glm::vec3 _axis{0.0f};
    glm::vec3 _localAxis{0.0f};
    float _amount = 0.0f;
    glm::quat _rotationCached{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Ostrel::Common
