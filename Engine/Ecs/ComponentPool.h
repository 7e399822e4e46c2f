// Spare component records of one component index of one context.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/Internal/Hot.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace ecs {

// A last-in-first-out stack of records. It never owns what it holds: records
// belong to the context that made them (or, for shared flag instances, to
// whoever made them), and one shared instance may lie in a pool several times.
class ComponentPool {
public:
    ECS_HOT void Push(IComponent* component) {
        if (size_ == capacity_) [[unlikely]] {
            Grow();
        }
        items_[size_++] = component;
    }

    // The record pushed last, or null when the pool is empty.
    ECS_HOT IComponent* Pop() noexcept { return size_ == 0 ? nullptr : items_[--size_]; }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    IComponent* Peek() const noexcept { return size_ == 0 ? nullptr : items_[size_ - 1]; }

private:
    ECS_COLD void Grow() {
        const std::size_t capacity = std::max<std::size_t>(16, capacity_ * 2);
        auto items = std::make_unique<IComponent*[]>(capacity);
        std::copy_n(items_.get(), size_, items.get());
        items_ = std::move(items);
        capacity_ = capacity;
    }

    std::unique_ptr<IComponent*[]> items_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace ecs
