#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Identity of a live object: a slot and the generation the slot had when the
// object took it. A generation of 0 is the null handle. The identity stays the
// same after the object is gone, so it can key maps across a destruction.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    // Slot and generation in one word, unique per handle.
    std::uint64_t Packed() const { return (static_cast<std::uint64_t>(index) << 32) | generation; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

} // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
    std::size_t operator()(const engine::ObjectHandle& handle) const noexcept {
        return std::hash<std::uint64_t>{}(handle.Packed());
    }
};
