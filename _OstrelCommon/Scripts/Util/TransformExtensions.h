#pragma once

#include <string>
#include <string_view>

namespace engine {
class Transform;
}

namespace Ostrel::Common::TransformExtensions {

// A child named `name` (or at that slash-separated path below `transform`);
// failing that, the first match below each child in child order, depth first.
engine::Transform* FindRecursive(engine::Transform& transform, std::string_view name);

// Sets every other child of the transform's parent active or inactive. A
// transform without a parent has no siblings: a warning is logged and
// nothing changes.
void SiblingsSetAcitve(engine::Transform& transform, bool isActive);

// "/Root/Child/Leaf": the names from the top of the hierarchy down.
std::string GetScenePath(const engine::Transform& transform);

} // namespace Ostrel::Common::TransformExtensions
