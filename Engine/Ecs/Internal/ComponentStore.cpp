/*
 * Builds and throws the EntityError with which ComponentStore::Create, in builds with assertions,
 * refuses a pooled record whose class is not the one asked for.
 */
#include "Engine/Ecs/Internal/ComponentStore.h"

#include "Engine/Ecs/Errors.h"

#include <string>

namespace ecs::detail {

void ComponentStore::ThrowWrongRecordClass(int index, const std::type_info& found,
                                           const std::type_info& asked) {
    // type_info::name() is implementation-defined, so the class names may read as mangled.
    throw EntityError("The pool of component index " + std::to_string(index) + " holds a record of class " +
                          found.name() + " where a " + asked.name() + " was asked for.",
                      "Add only records made by CreateComponent for the same index, so that a pool holds "
                      "records of one class.");
}

} // namespace ecs::detail
