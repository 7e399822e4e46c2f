// The owners of one entity, compared by identity.
#pragma once

#include "Engine/Ecs/Internal/Hot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace ecs::detail {

// A small set that keeps its first owners inline (an entity is typically
// owned by its context, a collector or a system, and an index), so owner
// changes touch one cache line and no allocation; more owners spill into a
// vector.
class alignas(64) OwnerSet {
public:
    ECS_HOT bool Contains(const void* owner) const noexcept {
        const std::uint32_t inlineCount = count_ < kInline ? count_ : kInline;
        for (std::uint32_t i = 0; i < inlineCount; ++i) {
            if (inline_[i] == owner) {
                return true;
            }
        }
        return count_ > kInline && std::find(spill_.begin(), spill_.end(), owner) != spill_.end();
    }

    // False when the owner is in the set already.
    ECS_HOT bool Insert(const void* owner) {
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

    // Puts `to` in the place of `from`; false (and no change) when `from` is
    // not in the set or `to` is.
    ECS_HOT bool Replace(const void* from, const void* to) noexcept {
        if (count_ > kInline) [[unlikely]] {
            return ReplaceSpilled(from, to);
        }
        const void** place = nullptr;
        for (std::uint32_t i = 0; i < count_; ++i) {
            if (inline_[i] == to) {
                return false;
            }
            if (inline_[i] == from) {
                place = &inline_[i];
            }
        }
        if (place == nullptr) {
            return false;
        }
        *place = to;
        return true;
    }

    // False when the owner is not in the set. Order is not kept.
    ECS_HOT bool Remove(const void* owner) noexcept {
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
    static constexpr std::uint32_t kInline = 4;

    bool ReplaceSpilled(const void* from, const void* to) noexcept {
        if (Contains(to)) {
            return false;
        }
        for (const void*& owner : inline_) {
            if (owner == from) {
                owner = to;
                return true;
            }
        }
        auto found = std::find(spill_.begin(), spill_.end(), from);
        if (found == spill_.end()) {
            return false;
        }
        *found = to;
        return true;
    }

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

    // One cache line: the count and the first owners side by side.
    std::uint32_t count_ = 0;
    std::array<const void*, kInline> inline_{};
    std::vector<const void*> spill_; // owners beyond the first kInline
};

} // namespace ecs::detail
