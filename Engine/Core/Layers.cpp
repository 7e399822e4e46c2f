/*
 * Maps layer numbers to names and back, with a few names preset and the others open to
 * SetLayerName.
 */
#include "Engine/Core/Layers.h"

namespace engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Layers such as 3 get no name in the constructor, so an empty name could otherwise match one
    // of them.
    if (name.empty())
        return -1;
    for (int i = 0; i < kCount; ++i) {
        // When two layers share a name, the lower number wins.
        if (names_[i] == name)
            return i;
    }
    return -1;
}

std::string_view LayerTable::LayerToName(int layer) const {
    return IsValid(layer) ? std::string_view(names_[layer]) : std::string_view();
}

bool LayerTable::SetLayerName(int layer, std::string name) {
    if (!IsValid(layer))
        return false;
    names_[layer] = std::move(name);
    return true;
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (const auto name : names)
        mask |= MaskOf(NameToLayer(name));
    return mask;
}

} // namespace engine
