/*
 * Manages a sprite's two materials: a shared one created on first request and an own one cloned
 * from it when material() is first called. Once the own one exists it is the one drawn, so later
 * changes to the shared one no longer show.
 */
#include "Engine/Render/SpriteRenderer.h"

namespace engine {

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Cloneable(other)
    , color(other.color)
    , flipX(other.flipX)
    , flipY(other.flipY)
    , materialName(other.materialName)
    , sharedMaterial_(other.sharedMaterial_) {
    // Duplicated, not shared, so later changes on either renderer stay separate.
    if (other.ownMaterial_ != nullptr)
        ownMaterial_ = std::make_unique<Material>(*other.ownMaterial_);
}

Material& SpriteRenderer::sharedMaterial() {
    if (sharedMaterial_ == nullptr)
        sharedMaterial_ = std::make_shared<Material>(materialName);
    return *sharedMaterial_;
}

Material& SpriteRenderer::material() {
    if (ownMaterial_ == nullptr)
        ownMaterial_ = std::make_unique<Material>(sharedMaterial());
    return *ownMaterial_;
}

// Not const, because it may have to create the shared material.
const Material& SpriteRenderer::drawnMaterial() {
    return ownMaterial_ != nullptr ? *ownMaterial_ : sharedMaterial();
}

void SpriteRenderer::DescribeFields(FieldTable<SpriteRenderer>& fields) {
    fields.Add("color", &SpriteRenderer::color);
    fields.Add("flipX", &SpriteRenderer::flipX);
    fields.Add("flipY", &SpriteRenderer::flipY);
    fields.Add("material", &SpriteRenderer::materialName);
}

} // namespace engine
