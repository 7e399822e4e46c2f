#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Ostrel {

// The views of a run (enemies, combat values, currencies and their value
// labels) by the names scene data uses.
void RegisterRunViewComponents(engine::ComponentRegistry& components);

} // namespace Ostrel
