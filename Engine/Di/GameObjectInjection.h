#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"

namespace engine {

// Injects every injectable component of `root` and of everything below it,
// depth first: an object's components in their order, then its children in
// sibling order. Inactive objects are injected too.
void InjectGameObject(DiContainer& container, GameObject& root);

// The same, through the container's queue: injected now when the container is
// built, else when it is built. The objects must live until then.
void QueueGameObjectForInject(DiContainer& container, GameObject& root);

} // namespace engine
