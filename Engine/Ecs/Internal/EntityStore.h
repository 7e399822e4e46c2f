// The memory of a context's entities.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/Internal/OwnerSet.h"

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

// Entities are made a chunk of kEntitiesPerChunk at a time. A chunk holds the
// entity objects one after the other, then the component bits and the
// component slots as columns: bits word w of every entity of the chunk side by
// side, then slot 0 of every entity, slot 1, and so on. A loop that reads one
// component of neighbouring entities thus reads neighbouring memory, eight
// entities to a cache line, instead of whole rows. Owner sets lie apart: only
// reference counting reads them. Nothing is freed before the store dies.
inline constexpr std::size_t kEntitiesPerChunk = 64;

class EntityStore {
public:
    EntityStore(int totalComponents, EntityLayout layout);
    EntityStore(const EntityStore&) = delete;
    EntityStore& operator=(const EntityStore&) = delete;
    // Destroys every entity, then frees the memory.
    ~EntityStore();

    // The bits words an entity of totalComponents components needs.
    static constexpr std::size_t BitWords(int totalComponents) noexcept {
        return (static_cast<std::size_t>(totalComponents) + 63) / 64;
    }

    // Memory for the next entity: its object goes at `entity`; its slots
    // (null) and bits (clear) are in place already, slot 0 at `slots`.
    struct Block {
        void* entity;
        IComponent** slots;
        OwnerSet* owners;
    };
    Block Allocate();
    // Takes the entity constructed in the block Allocate() gave last.
    void Adopt(Entity* entity) { entities_.push_back(entity); }

    std::size_t size() const noexcept { return entities_.size(); }

private:
    struct FreeAligned {
        std::size_t alignment;
        void operator()(std::byte* memory) const noexcept;
    };

    std::size_t totalComponents_;
    std::size_t alignment_;
    std::size_t objectSize_;  // one entity object, padded
    std::size_t bitsOffset_;  // from the chunk's start to its first bits column
    std::size_t slotsOffset_; // from the chunk's start to slot 0 of its first entity
    std::size_t chunkSize_;
    std::vector<std::unique_ptr<std::byte[], FreeAligned>> chunks_;
    std::vector<std::unique_ptr<OwnerSet[]>> ownerChunks_;
    std::vector<Entity*> entities_; // by slot
};

} // namespace ecs::detail
