// An ordered list of observer pointers that may change while it notifies.
#pragma once

#include "Engine/Ecs/Internal/FirstError.h"
#include "Engine/Ecs/Internal/Hot.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <vector>

namespace ecs::detail {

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

    bool empty() const noexcept { return items_.empty(); }

    // The only observer, when there is exactly one and no notice is under way.
    T* Sole() const noexcept { return items_.size() == 1 && depth_ == 0 ? items_.front() : nullptr; }

    template <class F>
    ECS_HOT void Notify(F&& notice) {
        if (!items_.empty()) {
            NotifyEach(notice);
        }
    }

    // Three notices of one change, each to every observer before the next.
    template <class F1, class F2, class F3>
    void Notify(F1&& first, F2&& second, F3&& third) {
        if (items_.empty()) {
            return;
        }
        const std::size_t end = items_.size();
        ++depth_;
        FirstError error;
        NotifyRange(end, first, error);
        NotifyRange(end, second, error);
        NotifyRange(end, third, error);
        Finish(error);
    }

private:
    template <class F>
    void NotifyRange(std::size_t end, F& notice, FirstError& error) {
        for (std::size_t i = 0; i < end; ++i) {
            if (T* observer = items_[i]) {
                error.Run([&notice, observer] { notice(*observer); });
            }
        }
    }

    void Finish(FirstError& error) {
        if (--depth_ == 0 && dirty_) {
            items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
            dirty_ = false;
        }
        error.Rethrow();
    }

    template <class F>
    ECS_COLD void NotifyEach(F& notice) {
        const std::size_t end = items_.size();
        ++depth_;
        FirstError error;
        NotifyRange(end, notice, error);
        Finish(error);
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

} // namespace ecs::detail
