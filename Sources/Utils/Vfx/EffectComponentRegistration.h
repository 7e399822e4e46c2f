#pragma once

namespace engine {
class ComponentRegistry;
}

namespace Ostrel {

// The scene types of the effects, widgets and layouts that scene data names.
void RegisterEffectComponents(engine::ComponentRegistry& components);

} // namespace Ostrel
