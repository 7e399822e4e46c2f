// The memory of a context's entities.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/OwnerSet.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ecs {

class Entity;

// Size and alignment of a context's entity class.
struct EntityLayout {
    std::size_t size;
    std::size_t alignment;
};

// Each entity lives in one block that holds the entity object, its component
// bits (words in reverse order, ending where the row starts) and its
// component row side by side, and blocks are allocated a chunk
// at a time, so walking a group's members walks memory mostly forwards and
// reads one or two cache lines per entity. Owner sets lie apart: only
// reference counting reads them. Nothing is freed before the store dies.
class EntityStore {
public:
    EntityStore(int totalComponents, EntityLayout layout);
    EntityStore(const EntityStore&) = delete;
    EntityStore& operator=(const EntityStore&) = delete;
    // Destroys every entity, then frees the memory.
    ~EntityStore();

    // The bits words of a row of totalComponents slots.
    static constexpr std::size_t BitWords(int totalComponents) noexcept {
        return (static_cast<std::size_t>(totalComponents) + 63) / 64;
    }

    // Memory for the next slot: the entity object goes at `entity`; the row
    // (null slots) and the bits (all clear) are in place already.
    struct Block {
        void* entity;
        IComponent** row;
        OwnerSet* owners;
    };
    Block Allocate();
    // Takes the entity constructed in the block Allocate() gave last.
    void Adopt(Entity* entity) { entities_.push_back(entity); }

    std::size_t size() const noexcept { return entities_.size(); }

private:
    static constexpr std::size_t kBlocksPerChunk = 64;

    struct FreeAligned {
        std::size_t alignment;
        void operator()(std::byte* memory) const noexcept;
    };

    std::size_t totalComponents_;
    std::size_t alignment_;
    std::size_t bitsOffset_;
    std::size_t rowOffset_;
    std::size_t blockSize_;
    std::vector<std::unique_ptr<std::byte[], FreeAligned>> chunks_;
    std::vector<std::unique_ptr<OwnerSet[]>> ownerChunks_;
    std::vector<Entity*> entities_; // by slot
};

} // namespace ecs
