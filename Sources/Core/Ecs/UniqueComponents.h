// What the unique-component accessors of the contexts share.
#pragma once

#include "Engine/Ecs/Context.h"
#include "Engine/Ecs/Errors.h"

#include <string_view>

namespace Ostrel {

// Reading or removing a unique component that no entity holds. An error of
// the framework's family, but not the entity-API error.
class NullEntityError : public ecs::EcsError {
public:
    using EcsError::EcsError;
};

// Raises the entity-API error of a Set on a context that already has a holder:
// "Could not set Score!\nGame already has an entity with Ostrel.ScoreComponent!"
// with the hint to check the holder property or use Replace.
[[noreturn]] void ThrowUniqueAlreadySet(const ecs::ContextBase& context, std::string_view component,
                                        std::string_view recordClass, std::string_view holderProperty);

[[noreturn]] void ThrowNoUniqueHolder(const ecs::ContextBase& context, std::string_view component);

// The holder, or NullEntityError when there is none.
template <class TEntity>
TEntity& RequireUniqueHolder(TEntity* holder, const ecs::ContextBase& context, std::string_view component) {
    if (holder == nullptr) {
        ThrowNoUniqueHolder(context, component);
    }
    return *holder;
}

} // namespace Ostrel
