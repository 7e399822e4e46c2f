/*
 * Registers Material under the type name that asset data uses.
 */
#include "Engine/Render/RenderTypes.h"

#include "Engine/Assets/TypeRegistry.h"
#include "Engine/Render/Material.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& assets) {
    assets.Register<Material>("Material");
}

} // namespace engine
