#pragma once

namespace engine {

class ComponentRegistry;

// Registers the labels with scene data: "TextLabel" (on canvases) and
// "WorldTextLabel" (in 3D), with their text and style fields.
void RegisterTextTypes(ComponentRegistry& components);

} // namespace engine
