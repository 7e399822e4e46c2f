#include "Engine/Ecs/EntitySet.h"

#include "Engine/Ecs/Entity.h"

#include <algorithm>

namespace ecs {

namespace {
// Holes are squeezed out once they outnumber the members (and a minimum), so
// compaction costs O(1) per removal on average.
constexpr std::size_t kMinHolesBeforeCompaction = 32;
} // namespace

bool EntitySetBase::Add(Entity& entity) {
    const auto slot = static_cast<std::size_t>(entity.slot_);
    if (slot >= positions_.size()) {
        positions_.resize(std::max(slot + 1, positions_.size() * 2), -1);
    } else if (positions_[slot] >= 0) {
        return false;
    }
    CompactIfWorthIt();
    positions_[slot] = static_cast<std::int32_t>(items_.size());
    items_.push_back(&entity);
    ++count_;
    return true;
}

bool EntitySetBase::Remove(Entity& entity) {
    const auto slot = static_cast<std::size_t>(entity.slot_);
    if (slot >= positions_.size() || positions_[slot] < 0) {
        return false;
    }
    items_[static_cast<std::size_t>(positions_[slot])] = nullptr;
    positions_[slot] = -1;
    --count_;
    CompactIfWorthIt();
    return true;
}

bool EntitySetBase::Contains(const Entity& entity) const noexcept {
    const auto slot = static_cast<std::size_t>(entity.slot_);
    return slot < positions_.size() && positions_[slot] >= 0;
}

void EntitySetBase::Clear() {
    for (Entity*& item : items_) {
        if (item != nullptr) {
            positions_[static_cast<std::size_t>(item->slot_)] = -1;
            item = nullptr;
        }
    }
    count_ = 0;
    if (iterating_ == 0) {
        items_.clear();
    }
}

Entity* EntitySetBase::First() const noexcept {
    for (Entity* item : items_) {
        if (item != nullptr) {
            return item;
        }
    }
    return nullptr;
}

void EntitySetBase::CompactIfWorthIt() {
    if (iterating_ != 0) {
        return;
    }
    const std::size_t holes = items_.size() - count_;
    if (count_ == 0) {
        items_.clear();
        return;
    }
    if (holes < kMinHolesBeforeCompaction || holes < count_) {
        return;
    }
    std::size_t write = 0;
    for (Entity* item : items_) {
        if (item != nullptr) {
            positions_[static_cast<std::size_t>(item->slot_)] = static_cast<std::int32_t>(write);
            items_[write++] = item;
        }
    }
    items_.resize(write);
}

} // namespace ecs
