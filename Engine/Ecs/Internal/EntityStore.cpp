#include "Engine/Ecs/Internal/EntityStore.h"

#include "Engine/Ecs/Entity.h"

#include <algorithm>
#include <memory>
#include <new>

namespace ecs::detail {

namespace {

constexpr std::size_t AlignUp(std::size_t value, std::size_t alignment) noexcept {
    return (value + alignment - 1) / alignment * alignment;
}

// Chunks, and the columns in them, start on a cache line.
constexpr std::size_t kChunkAlignment = 64;

} // namespace

void EntityStore::FreeAligned::operator()(std::byte* memory) const noexcept {
    ::operator delete (memory, std::align_val_t{alignment});
}

EntityStore::EntityStore(int totalComponents, EntityLayout layout)
    : totalComponents_(static_cast<std::size_t>(std::max(totalComponents, 0)))
    , alignment_(
          std::max({layout.alignment, kChunkAlignment, alignof(std::uint64_t), alignof(IComponent*)})) {
    objectSize_ = AlignUp(layout.size, std::max(layout.alignment, alignof(IComponent*)));
    const std::size_t bitsBytes =
        BitWords(static_cast<int>(totalComponents_)) * kEntitiesPerChunk * sizeof(std::uint64_t);
    bitsOffset_ = AlignUp(kEntitiesPerChunk * objectSize_, kChunkAlignment);
    slotsOffset_ = bitsOffset_ + bitsBytes;
    chunkSize_ = slotsOffset_ + totalComponents_ * kEntitiesPerChunk * sizeof(IComponent*);
}

EntityStore::~EntityStore() {
    for (Entity* entity : entities_) {
        entity->~Entity();
    }
}

EntityStore::Block EntityStore::Allocate() {
    const std::size_t slot = entities_.size();
    const std::size_t inChunk = slot % kEntitiesPerChunk;
    if (inChunk == 0) {
        std::unique_ptr<std::byte[], FreeAligned> chunk(
            static_cast<std::byte*>(::operator new (chunkSize_, std::align_val_t{alignment_})),
            FreeAligned{alignment_});
        // Bits clear and slots null for every entity the chunk will hold.
        std::uninitialized_value_construct_n(reinterpret_cast<std::uint64_t*>(chunk.get() + bitsOffset_),
                                             (slotsOffset_ - bitsOffset_) / sizeof(std::uint64_t));
        std::uninitialized_value_construct_n(reinterpret_cast<IComponent**>(chunk.get() + slotsOffset_),
                                             totalComponents_ * kEntitiesPerChunk);
        auto owners = std::make_unique<OwnerSet[]>(kEntitiesPerChunk);
        chunks_.push_back(std::move(chunk));
        ownerChunks_.push_back(std::move(owners));
    }
    if (entities_.size() == entities_.capacity()) {
        entities_.reserve(entities_.size() * 2 + kEntitiesPerChunk); // Adopt cannot throw
    }
    std::byte* chunk = chunks_.back().get();
    auto* slots = reinterpret_cast<IComponent**>(chunk + slotsOffset_) + inChunk;
    return Block{chunk + inChunk * objectSize_, slots, &ownerChunks_.back()[inChunk]};
}

} // namespace ecs::detail
