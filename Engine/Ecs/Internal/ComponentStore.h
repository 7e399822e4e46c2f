// The records and pools of one context.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/ComponentPool.h"
#include "Engine/Ecs/Internal/Hot.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

namespace ecs::detail {

// Owns every record the context ever made through Create<T>; records live
// until the context is destroyed, whether they sit on an entity, in a pool,
// or nowhere (the record of an add that failed). Since no record is freed
// earlier, the records of one index are laid out one after the other in
// chunks, so records made together are read together.
class ComponentStore {
public:
    explicit ComponentStore(int totalComponents)
        : totalComponents_(static_cast<unsigned>(totalComponents))
        , pools_(static_cast<std::size_t>(totalComponents))
        , arenas_(static_cast<std::size_t>(totalComponents)) {}
    ComponentStore(const ComponentStore&) = delete;
    ComponentStore& operator=(const ComponentStore&) = delete;
    ~ComponentStore() {
        for (IComponent* record : records_) {
            record->~IComponent();
        }
    }

    bool Covers(int index) const noexcept { return static_cast<unsigned>(index) < totalComponents_; }
    int totalComponents() const noexcept { return static_cast<int>(totalComponents_); }
    ComponentPool& pool(int index) noexcept { return pools_[static_cast<std::size_t>(index)]; }
    const ComponentPool& pool(int index) const noexcept { return pools_[static_cast<std::size_t>(index)]; }

    // The record pushed last onto the pool of the index, or a new T owned by
    // this store when the pool is empty. A pool holds whatever records left
    // the entities: builds with assertions check that it is a T, and leave a
    // record of another class in the pool with an EntityError.
    template <class T>
    ECS_HOT T* Create(int index) {
        ComponentPool& spares = pool(index);
        if (IComponent* spare = spares.Pop()) {
#ifndef NDEBUG
            if (typeid(*spare) != typeid(T)) {
                spares.Push(spare);
                ThrowWrongRecordClass(index, typeid(*spare), typeid(T));
            }
#endif
            return static_cast<T*>(spare);
        }
        return Make<T>(index);
    }

    std::size_t recordCount() const noexcept {
        return records_.size();
    }

private:
    template <class T>
    ECS_COLD T* Make(int index) {
        void* memory = Allocate(arenas_[static_cast<std::size_t>(index)], sizeof(T), alignof(T));
        if (records_.size() == records_.capacity()) {
            records_.reserve(records_.size() * 2 + 64); // so that the push below cannot throw
        }
        T* record = ::new (memory) T();
        records_.push_back(record);
        return record;
    }

    struct Arena {
        std::byte* next = nullptr;
        std::byte* end = nullptr;
    };
    struct FreeAligned {
        std::size_t alignment;
        void operator()(std::byte* memory) const noexcept {
            ::operator delete (memory, std::align_val_t{alignment});
        }
    };

    void* Allocate(Arena& arena, std::size_t size, std::size_t alignment) {
        if (arena.next == nullptr) {
            return AllocateChunk(arena, size, alignment);
        }
        // Sizes, not pointers, are compared: a pointer past the end of the
        // chunk must not even be formed.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): only the address's value is used
        const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(arena.next) % alignment;
        const std::size_t padding = misalignment == 0 ? 0 : alignment - misalignment;
        const auto room = static_cast<std::size_t>(arena.end - arena.next);
        if (room < padding || room - padding < size) {
            return AllocateChunk(arena, size, alignment);
        }
        std::byte* start = arena.next + padding;
        arena.next = start + size;
        return start;
    }

    void* AllocateChunk(Arena& arena, std::size_t size, std::size_t alignment) {
        const std::size_t chunkAlignment = alignment > 64 ? alignment : 64;
        const std::size_t bytes = size * 64 > kChunkBytes ? size * 64 : kChunkBytes;
        std::unique_ptr<std::byte[], FreeAligned> chunk(
            static_cast<std::byte*>(::operator new (bytes, std::align_val_t{chunkAlignment})),
            FreeAligned{chunkAlignment});
        std::byte* start = chunk.get();
        chunks_.push_back(std::move(chunk));
        arena.next = start + size;
        arena.end = start + bytes;
        return start;
    }

    [[noreturn]] ECS_COLD static void ThrowWrongRecordClass(int index, const std::type_info& found,
                                                            const std::type_info& asked);

    static constexpr std::size_t kChunkBytes = 4096;

    unsigned totalComponents_;
    std::vector<ComponentPool> pools_;
    std::vector<Arena> arenas_;
    std::vector<std::unique_ptr<std::byte[], FreeAligned>> chunks_;
    std::vector<IComponent*> records_;
};

} // namespace ecs::detail
