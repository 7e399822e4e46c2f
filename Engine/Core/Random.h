#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace engine {

// A small seedable generator (xoshiro128**, seeded through splitmix64). The
// same seed gives the same sequence on every platform: the ranges below are
// mapped here, not by the standard library's distributions.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EEDu) { SetSeed(seed); }

    void SetSeed(std::uint64_t seed);

    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Integer in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Float in [min, maxInclusive]; also defined (and ordered the other way)
    // when max < min.
    float Range(float min, float maxInclusive);
    // A point inside or on the unit circle, uniform over its area.
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();
    // 36 characters: 8-4-4-4-12 lower-case hex digits, version 4 layout.
    std::string NewGuid();

private:
    std::uint32_t state_[4] = {};
};

} // namespace engine
