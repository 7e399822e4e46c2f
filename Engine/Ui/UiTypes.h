#pragma once

namespace engine {

class ComponentRegistry;
class TypeRegistry;

// Registers every user-interface component with scene data under its class
// name ("Canvas", "Image", "Button" ...), with its fields and the methods
// callback lists may call, and the sprite asset type ("Sprite").
void RegisterUiTypes(ComponentRegistry& components, TypeRegistry& assets);

} // namespace engine
