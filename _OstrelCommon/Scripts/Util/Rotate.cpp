/*
 * Turns its object a little each frame, scaled by frame time and `speedFactor`. Start splits
 * `amount` into a unit axis and a speed for the two axis modes, so later changes to `amount` reach
 * only the Euler mode, which reads it every frame.
 */
#include "_OstrelCommon/Scripts/Util/Rotate.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Rotation.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Ostrel::Common {

namespace {
constexpr float kNearlyZero = 1e-5f;

// Each angle in [0, 360).
glm::vec3 Wrapped(glm::vec3 degrees) {
    // fmod keeps the sign, hence the second step: -390 becomes -30, then 330.
    for (int i = 0; i < 3; ++i) {
        degrees[i] = std::fmod(degrees[i], 360.0f);
        if (degrees[i] < 0.0f)
            degrees[i] += 360.0f;
    }
    return degrees;
}
} // namespace

void Rotate::DescribeFields(engine::FieldTable<Rotate>& fields) {
    fields.Add("amount", &Rotate::amount, "Degrees a second per axis (Euler), else axis times speed");
    fields.Add("isLocal", &Rotate::isLocal, "Turns in the parent's frame");
    fields.Add("eulerAngles", &Rotate::eulerAngles, "Adds to the local Euler angles");
    fields.Add("speedFactor", &Rotate::speedFactor);
}

void Rotate::Start() {
    _parent = transform().parent();
    _hadParent = _parent != nullptr;
    _rotationCached = transform().rotation();
    _amount = glm::length(amount);
    // (0, 90, 0) gives speed 90 about (0, 1, 0). A near-zero length gives a zero axis, which
    // avoids the division and makes Update leave the object alone.
    _axis = _amount > kNearlyZero ? amount / _amount : glm::vec3(0.0f);
    _localAxis = transform().TransformDirection(_axis);
}

void Rotate::Update() {
    const float s = runtime().time().deltaTime() * speedFactor;
    engine::Transform& own = transform();
    if (eulerAngles) {
        own.SetLocalRotation(engine::rotation::FromEuler(Wrapped(own.localEulerAngles()) + amount * s));
        return;
    }
    if (_axis == glm::vec3(0.0f))
        return;
    if (isLocal) {
        // The parent cached at creation, while it is still the parent.
        engine::Transform* parent = own.parent();
        // Worked out every frame because the parent may turn. `_parent` is only compared, never
        // dereferenced; without a parent, or under a different one, the axis is used as it stands.
        _localAxis =
            _hadParent && parent != nullptr && parent == _parent ? parent->TransformDirection(_axis) : _axis;
        own.SetLocalRotation(own.localRotation() * engine::rotation::AngleAxis(_amount * s, _localAxis));
        return;
    }
    own.SetRotation(_rotationCached * engine::rotation::AngleAxis(_amount * s, _axis));
    // The next step starts from this value, so in this mode a rotation set elsewhere between
    // frames is overwritten.
    _rotationCached = own.rotation();
}

} // namespace Ostrel::Common
