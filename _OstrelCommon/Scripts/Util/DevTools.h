#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"

#include <glm/vec4.hpp>

#include <string>

namespace Ostrel::Common {

// Marks an object of developer tools in a scene; it does nothing itself.
class DevTools : public engine::Cloneable<DevTools, engine::Behaviour> {};

// Settings for drawing input markers in developer builds; nothing draws them.
class InputMarkers : public engine::Cloneable<InputMarkers, engine::Behaviour> {
public:
    glm::vec4 color{1.0f};
    float timeToStayOnScreen = 0.0f;
    float size = 0.0f;
    std::string circleTexture; // the id of the image

    static void DescribeFields(engine::FieldTable<InputMarkers>& fields);
};

} // namespace Ostrel::Common
