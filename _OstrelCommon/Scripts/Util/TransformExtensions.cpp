/*
 * Helpers that walk the transform hierarchy: a search downwards, a switch for the siblings, and a
 * path built upwards. The search and the path recurse one level per call, so their stack use grows
 * with depth.
 */
#include "_OstrelCommon/Scripts/Util/TransformExtensions.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace Ostrel::Common::TransformExtensions {

engine::Transform* FindRecursive(engine::Transform& transform, std::string_view name) {
    if (engine::Transform* found = transform.Find(name)) {
        return found;
    }
    // Reached only when the direct lookup fails, so a near match beats a deeper one in an earlier
    // child. The starting transform's own name is not tested.
    for (engine::Transform* child : transform.children()) {
        if (engine::Transform* found = FindRecursive(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

void SiblingsSetAcitve(engine::Transform& transform, bool isActive) {
    engine::Transform* parent = transform.parent();
    if (parent == nullptr) {
        transform.gameObject().runtime().log().Warning(
            "TransformExtensions", "SiblingsSetAcitve on '{}', which has no parent and so no siblings",
            transform.gameObject().name());
        return;
    }
    // Activation callbacks may change the hierarchy: walk handles taken first.
    std::vector<engine::Ref<engine::GameObject>> siblings;
    for (engine::Transform* sibling : parent->children()) {
        if (sibling != &transform) {
            siblings.emplace_back(&sibling->gameObject());
        }
    }
    for (const auto& sibling : siblings) {
        // An earlier callback may have destroyed this object, so each handle is resolved just
        // before use.
        if (engine::GameObject* object = sibling.Get()) {
            object->SetActive(isActive);
        }
    }
}

std::string GetScenePath(const engine::Transform& transform) {
    const std::string own = "/" + transform.gameObject().name();
    // For Leaf under Root/Child, the parent's call gives "/Root/Child" and "/Leaf" is appended.
    return transform.parent() == nullptr ? own : GetScenePath(*transform.parent()) + own;
}

} // namespace Ostrel::Common::TransformExtensions
