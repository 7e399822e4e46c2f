/*
 * Changes the depth test of UI graphics so that they can draw over the world. The components pass
 * their graphics and chosen comparison to SetOnTop, which gives each graphic its own modified copy
 * of its material. A graphic that already holds such a copy is left alone, so repeated calls need
 * not make new materials.
 */
#include "Sources/Utils/Vfx/WorldUiExtensions.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"

namespace Ostrel {

namespace {

// The shader of the canvases' own material, for graphics that name none.
constexpr const char* kDefaultUiShader = "Ui/Default";

} // namespace

// The source is never changed, because other graphics may share it; a null source gives a new
// material with the default UI shader.
std::shared_ptr<engine::Material> WorldUiExtensions::GetModifiedMaterial(const engine::Material* source,
                                                                         engine::CompareFunction comparison) {
    std::shared_ptr<engine::Material> copy =
        source != nullptr ? source->Copy() : std::make_shared<engine::Material>(kDefaultUiShader);
    copy->SetUiDepthTest(comparison);
    return copy;
}

void WorldUiExtensions::SetOnTop(engine::Graphic& image, engine::CompareFunction comparison) {
    // Held by reference, since a shared_ptr copy here would itself raise the use count above 1 and
    // defeat the test below.
    const std::shared_ptr<engine::Material>& current = image.material();
    // Our own copy (held by this graphic alone) already testing that way: keep it.
    if (current && current.use_count() == 1 && current->HasUiDepthTest() &&
        current->uiDepthTest() == comparison)
        return;
    image.SetMaterial(GetModifiedMaterial(current.get(), comparison));
}

bool CanvasExtensions::IsVisible(const engine::CanvasGroup& group) {
    // Looks at this group's own alpha alone: 0.01 counts as visible, 0 does not, and parent groups
    // are not consulted.
    return group.alpha > 0.0f;
}

void DrawImageOverEverything::DescribeFields(engine::FieldTable<DrawImageOverEverything>& fields) {
    fields.Add("comparison", &DrawImageOverEverything::comparison, "The depth test it draws with");
}

// Without an Image on the same object nothing happens.
void DrawImageOverEverything::Start() {
    if (auto* image = gameObject().GetComponent<engine::Image>())
        WorldUiExtensions::SetOnTop(*image, comparison);
}

void WorldUiOverEverythingRecursively::DescribeFields(
    engine::FieldTable<WorldUiOverEverythingRecursively>& fields) {
    fields.Add("comparison", &WorldUiOverEverythingRecursively::comparison, "The depth test they draw with");
}

void WorldUiOverEverythingRecursively::SetImagesOnTop() {
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true))
        WorldUiExtensions::SetOnTop(*image, comparison);
    // Raw images are fetched by a separate search for their own type and get the same comparison.
    for (engine::RawImage* image : gameObject().GetComponentsInChildren<engine::RawImage>(true))
        WorldUiExtensions::SetOnTop(*image, comparison);
}

} // namespace Ostrel
