// An ordered list of observer pointers that may change while it notifies.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <vector>

namespace ecs {

// Observers added during a notice first hear the next one; observers removed
// during a notice are skipped from then on. Every observer hears a notice even
// when an earlier one throws; the first exception is rethrown afterwards, so
// one failing observer cannot leave the others out of date.
template <class T>
class ObserverList {
public:
    void Add(T* observer) { items_.push_back(observer); }

    bool Remove(T* observer) {
        auto found = std::find(items_.begin(), items_.end(), observer);
        if (found == items_.end()) {
            return false;
        }
        if (depth_ > 0) {
            *found = nullptr;
            dirty_ = true;
        } else {
            items_.erase(found);
        }
        return true;
    }

    bool Contains(const T* observer) const {
        return std::find(items_.begin(), items_.end(), observer) != items_.end();
    }

    std::size_t size() const noexcept {
        return static_cast<std::size_t>(
            std::count_if(items_.begin(), items_.end(), [](T* o) { return o != nullptr; }));
    }

    template <class F>
    void Notify(F&& notice) {
        if (!items_.empty()) {
            NotifyEach(notice);
        }
    }

private:
    template <class F>
    void NotifyEach(F& notice) {
        const std::size_t end = items_.size();
        ++depth_;
        std::exception_ptr first;
        for (std::size_t i = 0; i < end; ++i) {
            T* observer = items_[i];
            if (observer == nullptr) {
                continue;
            }
            try {
                notice(*observer);
            } catch (...) {
                if (!first) {
                    first = std::current_exception();
                }
            }
        }
        if (--depth_ == 0 && dirty_) {
            items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
            dirty_ = false;
        }
        if (first) {
            std::rethrow_exception(first);
        }
    }

public:
    // Takes every observer out without notifying them; used by owners that die.
    std::vector<T*> TakeAll() {
        std::vector<T*> taken;
        for (T* observer : items_) {
            if (observer != nullptr) {
                taken.push_back(observer);
            }
        }
        items_.clear();
        return taken;
    }

private:
    std::vector<T*> items_;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace ecs
