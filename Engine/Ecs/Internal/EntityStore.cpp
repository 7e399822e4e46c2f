/*
 * Lays out the chunks that hold a context's entities and hands out places in them one at a time.
 * Allocate derives the place from the number of adopted entities; when a new chunk is due, Plan
 * computes its offsets, and the columns, header and owner table are made before any entity. The
 * caller must construct the entity and pass it to Adopt before the next Allocate, since only Adopt
 * moves the count on.
 */
#include "Engine/Ecs/Internal/EntityStore.h"

#include "Engine/Ecs/Entity.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <new>

namespace ecs::detail {

namespace {

constexpr std::size_t AlignUp(std::size_t value, std::size_t alignment) noexcept {
    return (value + alignment - 1) / alignment * alignment;
}

} // namespace

void EntityStore::FreeAligned::operator()(std::byte* memory) const noexcept {
    ::operator delete (memory, std::align_val_t{kChunkAlignment});
}

// The shift stands for the stride exactly because ObjectStride returns a power of two: 128 gives
// 7. One chunk alignment then has 512 strides, so 448 starting places leave room for 64 objects. A
// layout that does not fit gets 1, which keeps the modulo in Plan defined.
EntityStore::EntityStore(int totalComponents, EntityLayout layout)
    : totalComponents_(static_cast<std::size_t>(std::max(totalComponents, 0)))
    , objectStride_(ObjectStride(layout))
    , strideShift_(static_cast<std::uint32_t>(std::countr_zero(objectStride_)))
    , firstObjects_(Fits(layout) ? kChunkAlignment / objectStride_ - kEntitiesPerChunk : 1) {}

// Only the objects must lie within kChunkAlignment, because their addresses are rounded down; the
// columns may run past it. With stride 128, chunks 0, 1 and 7 start at objects 1, 66 and 8.
EntityStore::ChunkPlan EntityStore::Plan(std::size_t chunkIndex) const noexcept {
    ChunkPlan plan{};
    // Successive chunks start their objects one chunk's worth of objects
    // and one stride further in, wrapping around within the alignment: the
    // odd step moves their columns to other cache sets too.
    plan.firstObject = 1 + chunkIndex * (kEntitiesPerChunk + 1) % firstObjects_;
    // Each array starts one element before a cache line, so that its columns
    // start on cache lines.
    const std::size_t objectsEnd = (plan.firstObject + kEntitiesPerChunk) * objectStride_;
    // With stride 128 in chunk 0 the objects end at 8320, so the array starts at 8376 and its
    // first column at 8384.
    plan.bitsOffset = AlignUp(objectsEnd + sizeof(std::uint64_t), kCacheLine) - sizeof(std::uint64_t);
    const std::size_t bitsEnd =
        plan.bitsOffset +
        (1 + BitWords(static_cast<int>(totalComponents_)) * kEntitiesPerChunk) * sizeof(std::uint64_t);
    plan.slotsOffset = AlignUp(bitsEnd + kSlotSize, kCacheLine) - kSlotSize;
    const std::size_t slotsEnd = plan.slotsOffset + (1 + totalComponents_ * kEntitiesPerChunk) * kSlotSize;
    plan.holdsOffset = AlignUp(slotsEnd + sizeof(std::int32_t), kCacheLine) - sizeof(std::int32_t);
    plan.size = plan.holdsOffset + (1 + kEntitiesPerChunk) * sizeof(std::int32_t);
    return plan;
}

EntityStore::~EntityStore() {
    // The chunk deleter frees raw bytes and runs no destructors, so the entities are destroyed
    // here, before the members release the memory under them.
    for (Entity* entity : entities_) {
        entity->~Entity();
    }
}

EntityStore::Block EntityStore::Allocate() {
    const std::size_t slot = entities_.size();
    const std::size_t column = slot % kEntitiesPerChunk;
    if (column == 0) {
        const ChunkPlan plan = Plan(chunks_.size());
        std::unique_ptr<std::byte[], FreeAligned> chunk(
            static_cast<std::byte*>(::operator new (plan.size, std::align_val_t{kChunkAlignment})));
        std::byte* const start = chunk.get();
        // Bits clear and slots null for every entity the chunk will hold; the
        // columns are typed views of the chunk's raw bytes.
        // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
        std::uninitialized_value_construct_n(reinterpret_cast<std::uint64_t*>(start + plan.bitsOffset),
                                             (plan.slotsOffset - plan.bitsOffset) / sizeof(std::uint64_t));
        std::uninitialized_value_construct_n(reinterpret_cast<IComponent**>(start + plan.slotsOffset),
                                             1 + totalComponents_ * kEntitiesPerChunk);
        std::uninitialized_value_construct_n(reinterpret_cast<std::int32_t*>(start + plan.holdsOffset),
                                             1 + kEntitiesPerChunk);
        ::new (start) ChunkHeader{std::launder(reinterpret_cast<IComponent**>(start + plan.slotsOffset)),
                                  std::launder(reinterpret_cast<std::uint64_t*>(start + plan.bitsOffset)),
                                  plan.firstObject - 1,
                                  plan.slotsOffset - (plan.firstObject - 1) * kSlotSize,
                                  plan.holdsOffset - (plan.firstObject - 1) * sizeof(std::int32_t),
                                  strideShift_,
                                  static_cast<std::uint32_t>(totalComponents_)};
        // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
        auto owners = std::make_unique<OwnerSet[]>(kEntitiesPerChunk);
        // Both lists get their room before either grows, so a failed allocation cannot leave a
        // chunk without its owner table.
        chunks_.reserve(chunks_.size() + 1);
        ownerChunks_.reserve(ownerChunks_.size() + 1);
        chunks_.push_back(std::move(chunk));
        ownerChunks_.push_back(std::move(owners));
        firstObject_ = plan.firstObject;
    }
    if (entities_.size() == entities_.capacity()) {
        entities_.reserve(entities_.size() * 2 + kEntitiesPerChunk); // Adopt cannot throw
    }
    std::byte* chunk = chunks_.back().get();
    // In chunk 1 with stride 128, column 2 lies at (66 + 2) * 128 = 8704; LocateInChunk shifts
    // that back to 68 and subtracts the bias 65, giving element 3.
    return Block{chunk + (firstObject_ + column) * objectStride_, &ownerChunks_.back()[column]};
}

} // namespace ecs::detail
