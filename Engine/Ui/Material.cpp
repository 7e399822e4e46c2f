/*
 * Reads and stores a material's named properties; a name never set reads as zero, and HasFloat or
 * HasVector tells that apart from a stored zero.
 */
#include "Engine/Ui/Material.h"

namespace engine {

float Material::GetFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

void Material::SetFloat(std::string_view name, float value) {
    // The map needs a string of its own as key, while lookups work on the view directly.
    floats_.insert_or_assign(std::string(name), value);
}

glm::vec4 Material::GetVector(std::string_view name) const {
    const auto found = vectors_.find(name);
    return found == vectors_.end() ? glm::vec4(0.0f) : found->second;
}

void Material::SetVector(std::string_view name, glm::vec4 value) {
    vectors_.insert_or_assign(std::string(name), value);
}

} // namespace engine
