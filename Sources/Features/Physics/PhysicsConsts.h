#pragma once

namespace Ostrel {

struct PhysicsConsts {
    // The entity buffers of the two interpolation systems start with room for this many.
    static constexpr int InterpolationInternalBufferCapacity = 128;
};

} // namespace Ostrel
