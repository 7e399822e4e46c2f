#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Ostrel {

// The game's user-interface behaviours by the names scene data uses, with
// the methods scene callbacks may call.
void RegisterUiComponents(engine::ComponentRegistry& components);

} // namespace Ostrel
