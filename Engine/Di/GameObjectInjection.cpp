/*
 * Walks a game object and its descendants and passes each component to the container, for
 * injection at once or through its queue.
 */
#include "Engine/Di/GameObjectInjection.h"

namespace engine {

namespace {

template <typename F>
void ForEachComponent(GameObject& object, F&& visit) {
    // The count is read again at each step, since injecting a component may change it.
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        visit(object.componentAt(i));
    // Children may be added by an injection method: walk a snapshot.
    std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children)
        ForEachComponent(child->gameObject(), visit);
}

} // namespace

void InjectGameObject(DiContainer& container, GameObject& root) {
    ForEachComponent(root, [&](Component& component) { container.Inject(component); });
}

void QueueGameObjectForInject(DiContainer& container, GameObject& root) {
    ForEachComponent(root, [&](Component& component) { container.QueueForInject(component); });
}

} // namespace engine
