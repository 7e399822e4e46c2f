/*
 * Lays out and hands out the memory in which a context's entities live. The constructor fixes the
 * offsets within a block, and Allocate takes the next block from the newest chunk and clears its
 * bits and row. The caller constructs the entity there and passes it to Adopt before the next
 * Allocate, because the slot is the number of adopted entities.
 */
#include "Engine/Ecs/EntityStore.h"

#include "Engine/Ecs/Entity.h"

#include <algorithm>
#include <memory>
#include <new>

namespace ecs {

namespace {

constexpr std::size_t AlignUp(std::size_t value, std::size_t alignment) noexcept {
    return (value + alignment - 1) / alignment * alignment;
}

// Chunks start on a cache line, so a block's first line holds the entity.
constexpr std::size_t kChunkAlignment = 64;

} // namespace

void EntityStore::FreeAligned::operator()(std::byte* memory) const noexcept {
    ::operator delete (memory, std::align_val_t{alignment});
}

EntityStore::EntityStore(int totalComponents, EntityLayout layout)
    : totalComponents_(static_cast<std::size_t>(std::max(totalComponents, 0)))
    , alignment_(std::max({layout.alignment, alignof(std::uint64_t), alignof(IComponent*)})) {
    // With 8-byte pointers, alignment 8, a 40-byte entity and 70 components, the bits take two
    // words at 40, the row starts at 56 and the block is 616 bytes.
    bitsOffset_ = AlignUp(layout.size, alignof(std::uint64_t));
    rowOffset_ = bitsOffset_ + BitWords(static_cast<int>(totalComponents_)) * sizeof(std::uint64_t);
    blockSize_ = AlignUp(rowOffset_ + totalComponents_ * sizeof(IComponent*), alignment_);
}

EntityStore::~EntityStore() {
    // This body runs before the members are destroyed, so rows and owner sets still exist while
    // the entities go.
    for (Entity* entity : entities_) {
        entity->~Entity();
    }
}

EntityStore::Block EntityStore::Allocate() {
    const std::size_t slot = entities_.size();
    const std::size_t inChunk = slot % kBlocksPerChunk;
    if (inChunk == 0) {
        const std::size_t alignment = std::max(alignment_, kChunkAlignment);
        std::unique_ptr<std::byte[], FreeAligned> chunk(
            static_cast<std::byte*>(
                ::operator new (kBlocksPerChunk* blockSize_, std::align_val_t{alignment})),
            FreeAligned{alignment});
        auto owners = std::make_unique<OwnerSet[]>(kBlocksPerChunk);
        chunks_.push_back(std::move(chunk));
        ownerChunks_.push_back(std::move(owners));
    }
    // Capacity is requested in steps of 64, 192, 448, so growth stays rare.
    if (entities_.size() == entities_.capacity()) {
        entities_.reserve(entities_.size() * 2 + kBlocksPerChunk); // Adopt cannot throw
    }
    std::byte* block = chunks_.back().get() + inChunk * blockSize_;
    std::uninitialized_value_construct_n(reinterpret_cast<std::uint64_t*>(block + bitsOffset_),
                                         BitWords(static_cast<int>(totalComponents_)));
    auto* row = reinterpret_cast<IComponent**>(block + rowOffset_);
    std::uninitialized_value_construct_n(row, totalComponents_);
    return Block{block, row, &ownerChunks_.back()[inChunk]};
}

} // namespace ecs
