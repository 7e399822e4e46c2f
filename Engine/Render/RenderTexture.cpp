/*
 * Hashes a property name with 32-bit FNV-1a; the unsigned arithmetic wraps, and the result may be
 * negative.
 */
#include "Engine/Render/RenderTexture.h"

#include <cstdint>

namespace engine {

int ShaderPropertyToId(std::string_view name) {
    std::uint32_t hash = 2166136261U;
    for (const char ch : name) {
        hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619U;
    }
    return static_cast<int>(hash);
}

} // namespace engine
