#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::tween {

// Registers the data-configured tween ("TweenAnimation") with scene data,
// with its controls as callable methods (Play, Restart, Rewind ...).
void RegisterTweenTypes(ComponentRegistry& components);

} // namespace engine::tween
