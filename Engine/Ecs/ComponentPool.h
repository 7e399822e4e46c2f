// Spare component records of one component index of one context.
#pragma once

#include "Engine/Ecs/Component.h"

#include <cstddef>
#include <vector>

namespace ecs {

// A last-in-first-out stack of records. It never owns what it holds: records
// belong to the context that made them (or, for shared flag instances, to
// whoever made them), and one shared instance may lie in a pool several times.
class ComponentPool {
public:
    void Push(IComponent* component) { items_.push_back(component); }

    // The record pushed last, or null when the pool is empty.
    IComponent* Pop() noexcept {
        if (items_.empty()) {
            return nullptr;
        }
        IComponent* top = items_.back();
        items_.pop_back();
        return top;
    }

    std::size_t size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    IComponent* Peek() const noexcept { return items_.empty() ? nullptr : items_.back(); }

private:
    std::vector<IComponent*> items_;
};

} // namespace ecs
