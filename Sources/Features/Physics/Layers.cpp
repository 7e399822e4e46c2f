/*
 * Looks up layer indices by name, derives their bit masks, and moves objects between layers. The
 * constructor does all the lookups, so later readers use plain fields.
 */
#include "Sources/Features/Physics/Layers.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

namespace Ostrel {

// Members are initialised in the order the class declares them, so each index must stay declared
// ahead of the mask computed from it. Index 8, for example, gives the mask 256.
Layers::Layers(engine::Runtime& runtime)
    : Default(Read(runtime, "Default"))
    , DefaultMask(MaskOf(Default))
    , Player(Read(runtime, "Player"))
    , PlayerMask(MaskOf(Player))
    , Trigger(Read(runtime, "Trigger"))
    , TriggerMask(MaskOf(Trigger))
    , IgnoredUI(Read(runtime, "IgnoredUI"))
    , RenderTexture(Read(runtime, "RenderTexture")) {}

const Layers& Layers::Of(engine::Runtime& runtime) {
    return runtime.Extension<Layers>();
}

int Layers::Read(engine::Runtime& runtime, std::string_view name) {
    const int layer = runtime.layers().NameToLayer(name);
    if (layer < 0)
        runtime.log().Warning("Layers", "the project defines no layer \"{}\"; its mask is bit 31 alone",
                              name);
    return layer;
}

void Layers::ChangeLayer(engine::GameObject& sceneObject, int layer, bool withChildren) {
    sceneObject.SetLayer(layer);
    if (!withChildren)
        return;
    // Passes true down, so the whole subtree changes and not just the direct children.
    for (engine::Transform* child : sceneObject.transform().children())
        ChangeLayer(child->gameObject(), layer, true);
}

} // namespace Ostrel
