/*
 * Builds the two errors of the unique-component accessors, each from a message and a hint, and
 * throws them; RequireUniqueHolder ends here when its holder is null.
 */
#include "Sources/Core/Ecs/UniqueComponents.h"

#include <string>

namespace Ostrel {

void ThrowUniqueAlreadySet(const ecs::ContextBase& context, std::string_view component,
                           std::string_view recordClass, std::string_view holderProperty) {
    std::string message = "Could not set ";
    message.append(component).append("!\n").append(context.ToString());
    message.append(" already has an entity with ").append(recordClass).append("!");
    // With component Score the hint closes with "use context.ReplaceScore()."
    std::string hint = "You should check if the context already has a ";
    hint.append(holderProperty)
        .append(" before setting it or use context.Replace")
        .append(component)
        .append("().");
    throw ecs::EntityError(std::move(message), std::move(hint));
}

void ThrowNoUniqueHolder(const ecs::ContextBase& context, std::string_view component) {
    std::string message = context.ToString();
    message.append(" has no entity with ").append(component).append(".");
    // The name is joined on without a space: Score gives "Test hasScore before reading or removing
    // it."
    std::string hint = "Test has";
    hint.append(component).append(" before reading or removing it.");
    throw NullEntityError(std::move(message), std::move(hint));
}

} // namespace Ostrel
