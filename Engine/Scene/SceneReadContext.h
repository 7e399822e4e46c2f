#pragma once

#include "Engine/Assets/ReadContext.h"

#include <string>
#include <string_view>

namespace engine {

class ComponentRegistry;
class GameObject;

// The reading context of scene and template data: besides assets it resolves
// references to objects of the same document by their local "id".
class SceneReadContext : public ReadContext {
public:
    using ReadContext::ReadContext;

    // The object with this id in the document (or template instance) being
    // read, or null.
    virtual GameObject* FindObject(std::string_view id) const = 0;
    virtual const ComponentRegistry& components() const = 0;
};

// The scene context of `context`; fails when object references are read
// outside scene data (in a configuration asset, for instance).
SceneReadContext& RequireSceneContext(ReadContext& context);

} // namespace engine
