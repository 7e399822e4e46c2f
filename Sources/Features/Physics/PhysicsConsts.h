#pragma once

namespace Ostrel {

struct PhysicsConsts {
    // The entity buffers of the two interpolation systems start with room for this many.
    // NOLINTNEXTLINE(readability-identifier-naming): the name the game's design gives
    static constexpr int InterpolationInternalBufferCapacity = 128;
};

} // namespace Ostrel
