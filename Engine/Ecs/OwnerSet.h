// The owners of one entity, compared by identity.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace ecs {

// A small set that keeps its first owners inside the entity (an entity is
// typically owned by its context, a few groups and a collector), so owner
// changes touch no separate allocation; more owners spill into a vector.
class OwnerSet {
public:
    bool Contains(const void* owner) const noexcept {
        if (spill_.empty()) {
            for (std::size_t i = 0; i < count_; ++i) {
                if (inline_[i] == owner) {
                    return true;
                }
            }
            return false;
        }
        return std::find(spill_.begin(), spill_.end(), owner) != spill_.end();
    }

    // The caller has checked that the owner is not in the set.
    void Add(const void* owner) {
        if (spill_.empty() && count_ < kInline) {
            inline_[count_++] = owner;
            return;
        }
        if (spill_.empty()) {
            spill_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(count_));
        }
        spill_.push_back(owner);
        ++count_;
    }

    // False when the owner is not in the set. Order is not kept.
    bool Remove(const void* owner) noexcept {
        if (spill_.empty()) {
            for (std::size_t i = 0; i < count_; ++i) {
                if (inline_[i] == owner) {
                    inline_[i] = inline_[--count_];
                    return true;
                }
            }
            return false;
        }
        auto found = std::find(spill_.begin(), spill_.end(), owner);
        if (found == spill_.end()) {
            return false;
        }
        *found = spill_.back();
        spill_.pop_back();
        --count_;
        if (count_ <= kInline) {
            std::copy(spill_.begin(), spill_.end(), inline_.begin());
            spill_.clear();
        }
        return true;
    }

    std::size_t size() const noexcept { return count_; }
    bool empty() const noexcept { return count_ == 0; }

private:
    static constexpr std::size_t kInline = 12;

    std::array<const void*, kInline> inline_{};
    std::size_t count_ = 0;
    std::vector<const void*> spill_;
};

} // namespace ecs
