#include "Engine/Ecs/EntitySet.h"

#include "Engine/Ecs/Entity.h"

#include <algorithm>

namespace ecs {

void EntitySetBase::Grow(std::size_t slot) {
    positions_.resize(std::max(slot + 1, positions_.size() * 2), -1);
}

void EntitySetBase::Clear() {
    for (Entity*& item : items_) {
        if (item != nullptr) {
            positions_[static_cast<std::size_t>(item->slot_)] = -1;
            item = nullptr;
        }
    }
    count_ = 0;
    holes_ = items_.size();
    if (iterating_ == 0) {
        items_.clear();
        holes_ = 0;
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

void EntitySetBase::Compact() {
    std::size_t write = 0;
    for (Entity* item : items_) {
        if (item != nullptr) {
            positions_[static_cast<std::size_t>(item->slot_)] = static_cast<std::int32_t>(write);
            items_[write++] = item;
        }
    }
    items_.resize(write);
    holes_ = 0;
}

} // namespace ecs
