#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Ostrel {

// The colliders, bodies and physics views that scene data may name.
void RegisterPhysicsComponents(engine::ComponentRegistry& components);

} // namespace Ostrel
