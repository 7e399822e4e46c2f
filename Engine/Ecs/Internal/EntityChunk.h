// Where an entity's component slots and bits lie, found from the entity's
// own address.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/Internal/Hot.h"

#include <cassert>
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
// memory, eight entities to a cache line. The entities' hold counts form one
// more column, so that taking and letting go of holds in bulk (a collector
// and its reactive system) reads sixteen entities to a cache line too.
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
static_assert(kEntitiesPerChunk * sizeof(std::int32_t) % kCacheLine == 0,
              "the holds column fills cache lines");
static_assert(kCacheLine % alignof(std::uint64_t) == 0 && kCacheLine % alignof(IComponent*) == 0 &&
                  kCacheLine % alignof(std::int32_t) == 0,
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
    // The byte offset from the chunk's start at which slot 0 of an entity
    // with the quotient q lies, less q slots: reads (ReadSlot) go from the
    // quotient straight to the slot, without the bias.
    std::size_t slotsByQuotient;
    // Likewise for the hold counts, one std::int32_t per entity.
    std::size_t holdsByQuotient;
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

// Tells ReadSlot to take the stride from the chunk header.
inline constexpr std::uint32_t kStrideFromHeader = 0;

// Slot `index` of the entity at `entity` (as for LocateInChunk), or null when
// its chunk has no such index. A caller that knows the chunk's stride shift
// at compile time passes it (checked where assertions are on), sparing the
// load and the variable shift; kStrideFromHeader reads it.
template <std::uint32_t kStrideShift = kStrideFromHeader>
ECS_HOT IComponent* ReadSlot(const void* entity, std::size_t index) noexcept {
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): as in LocateInChunk
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(entity) & (kChunkAlignment - 1);
    const auto* start = static_cast<const std::byte*>(entity) - offset;
    const auto* chunk = std::launder(reinterpret_cast<const ChunkHeader*>(start));
    if (index >= chunk->totalComponents) {
        return nullptr;
    }
    std::size_t shift = kStrideShift;
    if constexpr (kStrideShift == kStrideFromHeader) {
        shift = chunk->strideShift;
    } else {
        assert(shift == chunk->strideShift && "the entity class that knows its stride made this chunk");
    }
    // Within the chunk: the quotient is at least columnBias + 1.
    const std::byte* slot =
        start + chunk->slotsByQuotient + ((offset >> shift) + index * kEntitiesPerChunk) * kSlotSize;
    return *std::launder(reinterpret_cast<IComponent* const*>(slot));
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
}

// The hold count of the entity at `entity` (as for LocateInChunk).
ECS_HOT std::int32_t& HoldsOf(const void* entity) noexcept {
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): as in LocateInChunk
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(entity) & (kChunkAlignment - 1);
    auto* start = const_cast<std::byte*>(static_cast<const std::byte*>(entity)) - offset;
    const auto* chunk = std::launder(reinterpret_cast<const ChunkHeader*>(start));
    std::byte* holds = start + chunk->holdsByQuotient + (offset >> chunk->strideShift) * sizeof(std::int32_t);
    return *std::launder(reinterpret_cast<std::int32_t*>(holds));
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
}

} // namespace ecs::detail
