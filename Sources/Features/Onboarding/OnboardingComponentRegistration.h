#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Ostrel {

// The tutorials' behaviours by the names scene data uses.
void RegisterOnboardingComponents(engine::ComponentRegistry& components);

} // namespace Ostrel
