/*
 * Holds the slower paths of the entity set: growing or squeezing its tables, clearing and moving.
 * The inline Add comes here only when the slot lies beyond the position table or the item array is
 * full. Both tables must agree: the position stored under a member's slot is the index of its
 * item.
 */
#include "Engine/Ecs/EntitySet.h"

#include "Engine/Ecs/Entity.h"

#include <algorithm>

namespace ecs {

// The source is left empty with zero capacities, so its next Add allocates afresh. Iterators point
// at the set object, so none may be alive on either set.
EntitySetBase& EntitySetBase::operator=(EntitySetBase&& other) noexcept {
    if (this != &other) {
        items_ = std::move(other.items_);
        positions_ = std::move(other.positions_);
        used_ = std::exchange(other.used_, 0);
        itemCapacity_ = std::exchange(other.itemCapacity_, 0);
        positionCapacity_ = std::exchange(other.positionCapacity_, 0);
        count_ = std::exchange(other.count_, 0);
        iterating_ = 0;
    }
    return *this;
}

bool EntitySetBase::AddGrowing(Entity& entity) {
    if (!PrepareAdd(entity, [](std::uint32_t position) { return position != kNoPosition; })) {
        return false;
    }
    Append(entity, static_cast<std::uint32_t>(entity.slot_));
    return true;
}

void EntitySetBase::Grow(std::uint32_t slot) {
    // From capacity 16, slot 20 gives 32 and slot 40 gives 41.
    const std::uint32_t capacity = std::max(slot + 1, positionCapacity_ * 2);
    detail::SpreadArray<std::uint32_t> positions(capacity, detail::ColourOf(this));
    std::copy_n(positions_.get(), positionCapacity_, positions.get());
    // Unmarked new entries would read as members.
    std::fill(positions.get() + positionCapacity_, positions.get() + capacity, kNoPosition);
    positions_ = std::move(positions);
    positionCapacity_ = capacity;
}

void EntitySetBase::MakeRoom() {
    // With 16 items used, 8 members are squeezed in place, while 9 make the array grow to 32. The
    // used_ test sends a set without storage on to its first allocation.
    if (iterating_ == 0 && used_ - count_ >= count_ && used_ > 0) {
        std::uint32_t write = 0;
        for (std::uint32_t read = 0; read < used_; ++read) {
            if (Entity* item = items_[read]) {
                positions_[static_cast<std::uint32_t>(item->slot_)] = write;
                items_[write++] = item;
            }
        }
        used_ = write;
        return;
    }
    const std::uint32_t capacity = std::max<std::uint32_t>(16, itemCapacity_ * 2);
    detail::SpreadArray<Entity*> items(capacity, detail::ColourOf(this));
    std::copy_n(items_.get(), used_, items.get());
    items_ = std::move(items);
    itemCapacity_ = capacity;
}

void EntitySetBase::Clear() {
    for (std::uint32_t i = 0; i < used_; ++i) {
        if (Entity* member = items_[i]) {
            positions_[static_cast<std::uint32_t>(member->slot_)] = kNoPosition;
            items_[i] = nullptr;
        }
    }
    count_ = 0;
    // A live iterator keeps its limit, so the holes stay and later adds go behind them.
    if (iterating_ == 0) {
        used_ = 0;
    }
}

Entity* EntitySetBase::First() const noexcept {
    for (std::uint32_t i = 0; i < used_; ++i) {
        if (items_[i] != nullptr) {
            return items_[i];
        }
    }
    return nullptr;
}

} // namespace ecs
