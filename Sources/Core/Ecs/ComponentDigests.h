// How the engine's weak handles enter a content digest: whether the object
// still lives, and which registration it is (handles are handed out in the
// same order on every run of the same content).
#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ecs/Digest.h"

#include <cstdint>

namespace ecs {

template <class T>
struct Digester<engine::Ref<T>> {
    static void Write(DigestWriter& writer, const engine::Ref<T>& ref) {
        if (!ref) {
            writer.Write(std::uint64_t{0});
            return;
        }
        const engine::ObjectHandle handle = ref.handle();
        writer.Write((static_cast<std::uint64_t>(handle.index) << 32) | handle.generation);
    }
};

} // namespace ecs
