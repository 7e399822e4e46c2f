#pragma once

#include "Engine/Core/ObjectHandle.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Object;

// The slots behind weak handles. The engine owns one; weak handles keep it
// alive (a plain single-threaded count), so a handle that outlives its engine
// still reads as null instead of dangling.
class ObjectTable {
public:
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    static ObjectTable* Create() { return new ObjectTable(); }

    ObjectHandle Add(Object* object);
    void Remove(ObjectHandle handle);
    // Marks every slot empty; used when the owning engine goes away.
    void Clear();

    bool IsAlive(ObjectHandle handle) const {
        return handle.generation != 0 && handle.index < slots_.size() &&
               slots_[handle.index].generation == handle.generation && slots_[handle.index].object != nullptr;
    }
    Object* Resolve(ObjectHandle handle) const {
        return IsAlive(handle) ? slots_[handle.index].object : nullptr;
    }

    void Retain() { ++references_; }
    void Release() {
        if (--references_ == 0)
            delete this;
    }

private:
    ObjectTable() = default;
    ~ObjectTable() = default;

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    long references_ = 0;
};

// Counted pointer to an ObjectTable.
class ObjectTablePtr {
public:
    ObjectTablePtr() = default;
    explicit ObjectTablePtr(ObjectTable* table)
        : table_(table) {
        if (table_)
            table_->Retain();
    }
    ObjectTablePtr(const ObjectTablePtr& other)
        : ObjectTablePtr(other.table_) {}
    ObjectTablePtr(ObjectTablePtr&& other) noexcept
        : table_(std::exchange(other.table_, nullptr)) {}
    ObjectTablePtr& operator=(ObjectTablePtr other) noexcept {
        std::swap(table_, other.table_);
        return *this;
    }
    ~ObjectTablePtr() {
        if (table_)
            table_->Release();
    }

    ObjectTable* get() const { return table_; }
    ObjectTable* operator->() const { return table_; }
    explicit operator bool() const { return table_ != nullptr; }
    friend bool operator==(const ObjectTablePtr& a, const ObjectTablePtr& b) { return a.table_ == b.table_; }

private:
    ObjectTable* table_ = nullptr;
};

} // namespace engine
