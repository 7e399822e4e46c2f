// Helpers for UI drawn in the 3D world: images that draw over everything,
// and the visibility of canvas groups.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Render/Material.h"

#include <memory>

namespace engine {
class CanvasGroup;
class Graphic;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

struct WorldUiExtensions {
    // A new material copied from `source` (the canvases' default look when
    // null) whose UI depth test is `comparison`.
    static std::shared_ptr<engine::Material> GetModifiedMaterial(const engine::Material* source,
                                                                 engine::CompareFunction comparison);
    // The graphic (image or raw image) draws with a copy of its material
    // whose depth test is `comparison`. The copy is the graphic's own and goes
    // with it; a second call with the same comparison keeps it.
    static void SetOnTop(engine::Graphic& image, engine::CompareFunction comparison);
};

struct CanvasExtensions {
    static bool IsVisible(const engine::CanvasGroup& group);
};

// Puts the image of its object over everything once, when it starts.
class DrawImageOverEverything final : public engine::Cloneable<DrawImageOverEverything, engine::Behaviour> {
public:
    engine::CompareFunction comparison = engine::CompareFunction::Always;

    static void DescribeFields(engine::FieldTable<DrawImageOverEverything>& fields);

protected:
    void Start() override;
};

// Puts every image and raw image of its object and its children (inactive
// ones too) over everything when it wakes.
class WorldUiOverEverythingRecursively final
    : public engine::Cloneable<WorldUiOverEverythingRecursively, engine::Behaviour> {
public:
    engine::CompareFunction comparison = engine::CompareFunction::Always;

    void SetImagesOnTop();

    static void DescribeFields(engine::FieldTable<WorldUiOverEverythingRecursively>& fields);

protected:
    void Awake() override { SetImagesOnTop(); }
};

} // namespace Ostrel
