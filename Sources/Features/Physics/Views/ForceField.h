#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Physics/ContactListener.h"

#include <glm/vec3.hpp>

namespace Ostrel {

// On a trigger volume: every body that stays inside it is pushed by a
// constant force, in the volume's own axes when relativeToSelf, else in the
// world's. Colliders without a body are left alone.
class ForceField : public engine::Cloneable<ForceField, engine::Behaviour>, public engine::IContactListener {
public:
    bool relativeToSelf = true;
    glm::vec3 force{0.0f, 0.0f, 5.0f};

    void OnTriggerStay(engine::Collider& other) override;

    static void DescribeFields(engine::FieldTable<ForceField>& fields) {
        fields.Add("relativeToSelf", &ForceField::relativeToSelf);
        fields.Add("force", &ForceField::force);
    }
};

} // namespace Ostrel
