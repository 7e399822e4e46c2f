// Key helpers of the standard entity indices.
#pragma once

#include "Engine/Core/ObjectHandle.h"
#include "Engine/Ecs/Component.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Ostrel {

// Indices over engine objects key on the weak handle's identity, which stays
// the same after the object is gone, so an entity leaves under the key it
// joined with. A null handle is no key: refused with an argument error.
inline engine::ObjectHandle RequireObjectKey(const engine::ObjectHandle& handle, std::string_view indexName) {
    if (handle.IsNull()) {
        throw std::invalid_argument("The entity index '" + std::string(indexName) +
                                    "' does not take a null key.");
    }
    return handle;
}

// The record that made an entity join or leave an index's group. Indices over
// one component always get it; a missing one is a programming error.
template <class TRecord>
const TRecord& KeyRecord(const ecs::IComponent* component, std::string_view indexName) {
    if (component == nullptr) {
        throw std::logic_error("The entity index '" + std::string(indexName) + "' got no key component.");
    }
    return static_cast<const TRecord&>(*component);
}

} // namespace Ostrel
