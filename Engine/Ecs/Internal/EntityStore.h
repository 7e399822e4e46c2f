// The memory of a context's entities.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/Internal/EntityChunk.h"
#include "Engine/Ecs/Internal/OwnerSet.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ecs {
class Entity;
}

namespace ecs::detail {

// Size and alignment of a context's entity class.
struct EntityLayout {
    std::size_t size;
    std::size_t alignment;
};

// Makes entities a chunk at a time (see EntityChunk.h) and keeps them until
// it dies. Owner sets lie apart, one table per chunk: only reference counting
// reads them.
class EntityStore {
public:
    // The layout must fit a chunk (see Fits).
    EntityStore(int totalComponents, EntityLayout layout);
    EntityStore(const EntityStore&) = delete;
    EntityStore& operator=(const EntityStore&) = delete;
    // Destroys every entity, then frees the memory.
    ~EntityStore();

    // The stride of the entity objects in a chunk: their size, rounded up
    // to a power of two.
    static constexpr std::size_t ObjectStride(EntityLayout layout) noexcept {
        std::size_t stride = alignof(void*);
        while (stride < layout.size || stride < layout.alignment) {
            stride *= 2;
        }
        return stride;
    }
    // The largest stride with which the header and kEntitiesPerChunk
    // objects lie within one chunk alignment, as LocateInChunk needs.
    static constexpr std::size_t kLargestObject = std::bit_floor(kChunkAlignment / (kEntitiesPerChunk + 1));
    static constexpr bool Fits(EntityLayout layout) noexcept {
        return ObjectStride(layout) >= sizeof(ChunkHeader) && ObjectStride(layout) <= kLargestObject;
    }
    // The bits words an entity of totalComponents components needs.
    static constexpr std::size_t BitWords(int totalComponents) noexcept {
        return (static_cast<std::size_t>(totalComponents) + 63) / 64;
    }

    // Memory for the next entity: its object goes at `entity`, whose slots
    // (null), bits (clear) and hold count (0) are in place already.
    struct Block {
        void* entity;
        OwnerSet* owners;
    };
    Block Allocate();
    // Takes the entity constructed in the block Allocate() gave last.
    void Adopt(Entity* entity) { entities_.push_back(entity); }

    std::size_t size() const noexcept { return entities_.size(); }

private:
    struct FreeAligned {
        void operator()(std::byte* memory) const noexcept;
    };
    // Where the parts of one chunk lie, from its start.
    struct ChunkPlan {
        std::size_t firstObject; // in strides, at least 1 (the header comes first)
        std::size_t bitsOffset;  // of the bits array, one element before its first column
        std::size_t slotsOffset; // likewise for the slots array
        std::size_t holdsOffset; // and for the hold counts
        std::size_t size;
    };
    ChunkPlan Plan(std::size_t chunkIndex) const noexcept;

    std::size_t totalComponents_;
    std::size_t objectStride_;
    std::uint32_t strideShift_;
    std::size_t firstObjects_;    // the places a chunk's first object may take
    std::size_t firstObject_ = 0; // of the chunk being filled
    std::vector<std::unique_ptr<std::byte[], FreeAligned>> chunks_;
    std::vector<std::unique_ptr<OwnerSet[]>> ownerChunks_;
    std::vector<Entity*> entities_; // by slot
};

} // namespace ecs::detail
