#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers of a project. Layers 0, 1, 2, 4 and 5 carry the engine's
// built-in names; the others are free until named.
class LayerTable {
public:
    static constexpr int kCount = 32;

    LayerTable();

    // -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed or out-of-range layer.
    std::string_view LayerToName(int layer) const;
    // Refuses an index outside 0..31.
    bool SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
    static std::uint32_t MaskOf(int layer) { return IsValid(layer) ? (1u << layer) : 0u; }

private:
    std::array<std::string, kCount> names_;
};

} // namespace engine
