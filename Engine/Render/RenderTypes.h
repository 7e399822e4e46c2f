#pragma once

namespace engine {

class TypeRegistry;

// The asset types of the render module that data may name ("Material").
void RegisterRenderTypes(TypeRegistry& assets);

} // namespace engine
