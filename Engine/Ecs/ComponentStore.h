// The records and pools of one context.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/ComponentPool.h"

#include <memory>
#include <vector>

namespace ecs {

// Owns every record the context ever made through Create<T>; records live
// until the context is destroyed, whether they sit on an entity, in a pool,
// or nowhere (the record of an add that failed).
class ComponentStore {
public:
    explicit ComponentStore(int totalComponents)
        : pools_(static_cast<std::size_t>(totalComponents)) {}

    ComponentPool& pool(int index) noexcept { return pools_[static_cast<std::size_t>(index)]; }
    const ComponentPool& pool(int index) const noexcept { return pools_[static_cast<std::size_t>(index)]; }

    // The record pushed last onto the pool of the index, or a new T owned by
    // this store when the pool is empty.
    template <class T>
    T* Create(int index) {
        if (IComponent* spare = pool(index).Pop()) {
            return static_cast<T*>(spare);
        }
        auto record = std::make_unique<T>();
        T* raw = record.get();
        records_.push_back(std::move(record));
        return raw;
    }

    std::size_t recordCount() const noexcept { return records_.size(); }

    // The component slots of the entity in the given slot: rows of
    // neighbouring entities lie next to each other, all null at first.
    IComponent** Row(int slot) {
        const auto chunk = static_cast<std::size_t>(slot) / kRowsPerChunk;
        while (chunks_.size() <= chunk) {
            chunks_.push_back(std::make_unique<IComponent*[]>(kRowsPerChunk * rowLength_));
        }
        return chunks_[chunk].get() + (static_cast<std::size_t>(slot) % kRowsPerChunk) * rowLength_;
    }

private:
    static constexpr std::size_t kRowsPerChunk = 64;

    std::vector<ComponentPool> pools_;
    std::size_t rowLength_ = pools_.size();
    std::vector<std::unique_ptr<IComponent*[]>> chunks_;
    std::vector<std::unique_ptr<IComponent>> records_;
};

} // namespace ecs
