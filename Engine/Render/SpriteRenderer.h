// A flat picture drawn at its object. Headless, it records colour, flips and
// material for the window's renderer and for tests.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Render/Material.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer, Behaviour> {
public:
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    // Names the material every copy of a template starts sharing.
    std::string materialName = "Sprite";

    SpriteRenderer() = default;
    // A copy shares the template's shared material but never its own one, so
    // an outline set on one enemy does not show on every enemy of its kind.
    SpriteRenderer(const SpriteRenderer& other);
    SpriteRenderer& operator=(const SpriteRenderer&) = delete;

    // The material shared with every renderer copied from the same template.
    Material& sharedMaterial();
    // This renderer's own material: a copy of the shared one made on first use;
    // from then on this renderer draws with it.
    Material& material();
    bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }
    // The material drawn with now.
    const Material& drawnMaterial();

    static void DescribeFields(FieldTable<SpriteRenderer>& fields);

private:
    std::shared_ptr<Material> sharedMaterial_;
    std::unique_ptr<Material> ownMaterial_;
};

} // namespace engine
