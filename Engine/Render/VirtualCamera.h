#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

// Turns its object about the world's up axis around what a virtual camera
// follows. Its horizontal axis value is the turn of one frame in degrees:
// the virtual camera on the same object adds it to the heading once, at its
// late update, and clears it, so a writer that stops writing stops the turn.
class OrbitBody : public Cloneable<OrbitBody, Behaviour> {
public:
    float heading = 0.0f; // degrees about world up, clockwise seen from above
    float horizontalAxisValue = 0.0f;

    static void DescribeFields(FieldTable<OrbitBody>& fields);

    // Adds the pending axis value to the heading and clears it; returns the heading.
    float ApplyAxis();
};

// Stands in for a camera rig: each late update it places its object at the
// followed object's position plus the follow offset (turned by the heading of
// an orbit body on the same object, when there is one) and turns it to look at
// the aimed object's position plus the aim offset. A camera on the same object
// then sees from there. It runs after ordinary late updates, so that what
// they wrote this frame is used this frame.
class VirtualCamera : public Cloneable<VirtualCamera, Behaviour> {
public:
    static constexpr int kExecutionOrder = 1000;

    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
    glm::vec3 aimOffset{0.0f};

    static void DescribeFields(FieldTable<VirtualCamera>& fields);

    int ExecutionOrder() const override { return kExecutionOrder; }

    // Places the object as described above; run by every late update.
    void UpdatePose();

protected:
    void LateUpdate() override { UpdatePose(); }
};

} // namespace engine
