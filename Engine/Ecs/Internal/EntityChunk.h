// Where an entity's component slots and bits lie, found from the entity's
// own address.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/Internal/Hot.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace ecs::detail {

// Entities are made kEntitiesPerChunk at a time, in one allocation aligned to
// kChunkAlignment. The chunk starts with its header, in the place of one
// entity object; the entity objects follow one after the other, a power of
// two apart, then the component bits and the component slots as columns:
// bits word w of every entity of the chunk side by side, then slot 0 of every
// entity, slot 1, and so on, each column starting on a cache line. A loop that
// reads one component of neighbouring entities thus reads neighbouring
// memory, eight entities to a cache line.
//
// An entity finds its chunk by rounding its address down to the chunk
// alignment, and its column by shifting its offset in the chunk by the
// object stride. So reading a component loads the chunk's header (one line
// shared by the whole chunk), the slot and the record, never the entity
// object.
inline constexpr std::size_t kEntitiesPerChunk = 64;
inline constexpr std::size_t kChunkAlignment = std::size_t{1} << 16;
inline constexpr std::size_t kCacheLine = 64;

static_assert((kChunkAlignment & (kChunkAlignment - 1)) == 0, "chunks are found by rounding down");
static_assert(kChunkAlignment % kCacheLine == 0, "the header and the columns start on cache lines");
static_assert(kEntitiesPerChunk * sizeof(std::uint64_t) % kCacheLine == 0,
              "every bits column starts on a cache line");
// The size of one component slot: a pointer's size is what is meant.
inline constexpr std::size_t kSlotSize = sizeof(IComponent*); // NOLINT(bugprone-sizeof-expression)
static_assert(kEntitiesPerChunk * kSlotSize % kCacheLine == 0, "every slot column starts on a cache line");
static_assert(kCacheLine % alignof(std::uint64_t) == 0 && kCacheLine % alignof(IComponent*) == 0,
              "columns on cache lines are aligned for their elements");

// An entity's offset from its chunk's start, shifted by the stride, counts
// the header's place too: the entity in column k has the quotient
// k + 1 + columnBias. Each column array starts with one unused element that
// the header points at, so element k + 1 of a column belongs to the entity
// in column k.
//
// Chunks are aligned alike, so the same member of every chunk would fall into
// the same cache sets; each chunk therefore starts its objects (and the
// columns after them) at another multiple of the stride (columnBias),
// spreading the chunks over the caches.
struct ChunkHeader {
    // Slot i of the entity in column k is slots[i * kEntitiesPerChunk + k + 1];
    // bits word w is bits[w * kEntitiesPerChunk + k + 1].
    IComponent** slots;
    std::uint64_t* bits;
    std::size_t columnBias;
    std::uint32_t strideShift; // the object stride is 1 << strideShift
    std::uint32_t totalComponents;
};

// One entity's first slot and first bits word in its chunk's columns: what
// the entity keeps for changing its components.
struct EntityColumns {
    IComponent** slots;
    std::uint64_t* bits;

    IComponent*& Slot(std::size_t index) const noexcept { return slots[index * kEntitiesPerChunk]; }
    std::uint64_t& BitsWord(std::size_t word) const noexcept { return bits[word * kEntitiesPerChunk]; }
    // Word w of the entity's bits lies at Bits()[w * kEntitiesPerChunk].
    const std::uint64_t* Bits() const noexcept { return bits; }
};

// An entity's chunk and its place in the chunk's columns.
struct EntityPlace {
    const ChunkHeader* chunk;
    std::size_t element; // column + 1

    IComponent*& Slot(std::size_t index) const noexcept {
        return chunk->slots[index * kEntitiesPerChunk + element];
    }
    std::uint64_t& BitsWord(std::size_t word) const noexcept {
        return chunk->bits[word * kEntitiesPerChunk + element];
    }
    EntityColumns Columns() const noexcept { return {&Slot(0), &BitsWord(0)}; }
};

// `entity` is the address of an entity object that a chunk holds (of the
// entity base class, which lies within one stride of where the object
// starts).
ECS_HOT EntityPlace LocateInChunk(const void* entity) noexcept {
    // The chunk is found from the entity's address and read as the header
    // placed at its start.
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(entity) & (kChunkAlignment - 1);
    const auto* start = static_cast<const std::byte*>(entity) - offset;
    const auto* chunk = std::launder(reinterpret_cast<const ChunkHeader*>(start));
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    return {chunk, (offset >> chunk->strideShift) - chunk->columnBias};
}

} // namespace ecs::detail
