#pragma once

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/ReadContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace engine {

// A set of layers, one bit per layer index: what a query or a configured
// check looks at.
struct LayerMask {
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    std::uint32_t value = 0;

    bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << static_cast<unsigned>(layer))) != 0;
    }
    bool operator==(const LayerMask&) const = default;
};

// In data a mask is a number (the bits), one layer name, or a list of layer
// names of the project; a name the project does not define is an error at
// that field.
template <>
struct FieldCodec<LayerMask> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(LayerMask& out, const nlohmann::json& value, ReadContext& context);
    static nlohmann::json Write(const LayerMask& mask) { return mask.value; }
};

} // namespace engine
