/*
 * Hands out handles made of a slot index and a generation, reusing emptied slots before growing
 * the table.
 */
#include "Engine/Core/Internal/ObjectTable.h"

namespace engine {

ObjectHandle ObjectTable::Add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = object;
    // Raised on each use of the slot, so the next occupant's handle differs from the last one's.
    if (++slot.generation == 0)
        slot.generation = 1; // 0 stays the null generation
    return {index, slot.generation};
}

void ObjectTable::Remove(ObjectHandle handle) {
    // Removing twice would otherwise list the slot as free twice and give it to two objects.
    if (!IsAlive(handle))
        return;
    slots_[handle.index].object = nullptr;
    free_.push_back(handle.index);
}

void ObjectTable::Clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].object != nullptr) {
            slots_[i].object = nullptr;
            free_.push_back(i);
        }
    }
}

} // namespace engine
