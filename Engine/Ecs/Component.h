// The polymorphic base of every component record.
#pragma once

namespace ecs {

// Records are plain structs deriving from this base; the virtual destructor
// lets a context free the records it made without knowing their types.
struct IComponent {
    IComponent() = default;
    IComponent(const IComponent&) = default;
    IComponent& operator=(const IComponent&) = default;
    virtual ~IComponent() = default;
};

} // namespace ecs
