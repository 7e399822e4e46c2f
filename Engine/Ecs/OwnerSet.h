// The owners of one entity, compared by identity.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace ecs {

// A small set that keeps its first owners inside the entity (an entity is
// typically owned by its context, a collector, a system and an index), so
// owner changes touch no separate allocation; more owners spill into a vector.
class OwnerSet {
public:
    bool Contains(const void* owner) const noexcept {
        const std::uint32_t inlineCount = count_ < kInline ? count_ : kInline;
        for (std::uint32_t i = 0; i < inlineCount; ++i) {
            if (inline_[i] == owner) {
                return true;
            }
        }
        return count_ > kInline && std::find(spill_.begin(), spill_.end(), owner) != spill_.end();
    }

    // False when the owner is in the set already.
    bool Insert(const void* owner) {
        if (Contains(owner)) {
            return false;
        }
        if (count_ < kInline) {
            inline_[count_] = owner;
        } else {
            spill_.push_back(owner);
        }
        ++count_;
        return true;
    }

    // False when the owner is not in the set. Order is not kept.
    bool Remove(const void* owner) noexcept {
        const std::uint32_t inlineCount = count_ < kInline ? count_ : kInline;
        for (std::uint32_t i = 0; i < inlineCount; ++i) {
            if (inline_[i] == owner) {
                inline_[i] = TakeLast();
                return true;
            }
        }
        if (count_ > kInline) {
            auto found = std::find(spill_.begin(), spill_.end(), owner);
            if (found != spill_.end()) {
                *found = spill_.back();
                spill_.pop_back();
                --count_;
                return true;
            }
        }
        return false;
    }

    std::uint32_t size() const noexcept { return count_; }
    bool empty() const noexcept { return count_ == 0; }

private:
    static constexpr std::uint32_t kInline = 8;

    // Removes and returns the last owner (the set is not empty).
    const void* TakeLast() noexcept {
        --count_;
        if (count_ >= kInline) {
            const void* last = spill_.back();
            spill_.pop_back();
            return last;
        }
        return inline_[count_];
    }

    std::array<const void*, kInline> inline_{};
    std::uint32_t count_ = 0;
    std::vector<const void*> spill_; // owners beyond the first kInline
};

} // namespace ecs
