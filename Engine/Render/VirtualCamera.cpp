/*
 * Poses a camera each time UpdatePose runs: it places it at the followed object plus an offset,
 * turned by an enabled OrbitBody on the same object, then aims it.
 */
#include "Engine/Render/VirtualCamera.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Transform.h"
#include "Engine/Scene/SceneFields.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

void OrbitBody::DescribeFields(FieldTable<OrbitBody>& fields) {
    fields.Add("heading", &OrbitBody::heading);
    fields.Add("horizontalAxisValue", &OrbitBody::horizontalAxisValue);
}

float OrbitBody::ApplyAxis() {
    heading = math::Repeat(heading + horizontalAxisValue, 360.0f);
    // Clearing the input makes each axis value count once, however often the pose is updated.
    horizontalAxisValue = 0.0f;
    return heading;
}

void VirtualCamera::DescribeFields(FieldTable<VirtualCamera>& fields) {
    fields.Add("follow", &VirtualCamera::follow);
    fields.Add("lookAt", &VirtualCamera::lookAt);
    fields.Add("followOffset", &VirtualCamera::followOffset);
    fields.Add("aimOffset", &VirtualCamera::aimOffset);
}

void VirtualCamera::UpdatePose() {
    Transform& pose = transform();
    glm::vec3 offset = followOffset;
    if (OrbitBody* orbit = gameObject().GetComponent<OrbitBody>(); orbit != nullptr && orbit->enabled()) {
        const float heading = orbit->ApplyAxis();
        // At heading 90 an offset of (0, 0, -5) becomes (-5, 0, 0).
        offset = glm::angleAxis(heading * math::kDeg2Rad, glm::vec3(0.0f, 1.0f, 0.0f)) * offset;
    }
    // Position is set before aiming, since the look direction depends on it. An empty target skips
    // its step.
    if (GameObject* followed = follow.Get())
        pose.SetPosition(followed->transform().position() + offset);
    if (GameObject* aimed = lookAt.Get())
        pose.LookAt(aimed->transform().position() + aimOffset);
}

} // namespace engine
