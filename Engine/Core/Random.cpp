/*
 * Expands one seed into four words of state and derives every result from NextUInt, so all methods
 * advance the same sequence. The integer range and the circle and sphere methods redraw until a
 * value fits, so the number of draws per call varies. Adding or reordering a call changes what
 * later calls return for the same seed.
 */
#include "Engine/Core/Random.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

namespace {
// Advances x through the reference, so two calls in a row give different words from one seed.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) {
    // k must stay within 1 to 31, since a shift by 32 is undefined; the callers use 7 and 11.
    return (x << k) | (x >> (32 - k));
}
} // namespace

void Random::SetSeed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix(x);
    const std::uint64_t b = SplitMix(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    // A state of all zeros would never change again, because the xors and rotations in NextUInt
    // map it to itself.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0)
        state_[0] = 1;
}

std::uint32_t Random::NextUInt() {
    // The result and t are taken before the state changes. The xors below must keep their order,
    // as later ones use words already updated.
    const std::uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

float Random::Value() {
    // 24 random bits over (2^24 - 1) reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    // Widened before subtracting because the full int range, 4294967295 wide, overflows an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t draw = NextUInt();
    // For a span of 6 the limit is 4294967292, so the top four draws are repeated; otherwise
    // remainders 0 to 3 would come up slightly more often.
    while (draw >= limit)
        draw = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points in the corners of the square are redrawn, about 21% of tries; scaling them inward
        // instead would crowd the rim.
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    while (true) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    while (true) {
        const glm::vec3 p = InsideUnitSphere();
        const float length = glm::length(p);
        // A vector this close to zero has too little precision left to give a direction.
        if (length > 1e-4f)
            return p / length;
    }
}

std::string Random::NewGuid() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t word = NextUInt();
        // Takes the low byte first by shifting, so the text does not depend on the machine's byte
        // order.
        for (int k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // variant 1
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace engine
