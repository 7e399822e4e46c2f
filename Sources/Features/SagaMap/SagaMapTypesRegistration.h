#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Ostrel {

// The saga map's views, the 3D buttons and the pointer scroller that scene data may name.
void RegisterSagaMapComponents(engine::ComponentRegistry& components);

} // namespace Ostrel
