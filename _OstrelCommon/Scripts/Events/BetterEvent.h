#pragma once

#include "_OstrelCommon/Scripts/Events/Delegate.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Ostrel::Common {

template <typename... Args>
class BetterEventList;

// Removes its callback from the list when destroyed, unless the list is gone
// by then. Lets a subscriber that may die before the list unregister safely.
template <typename... Args>
class [[nodiscard]] BetterEventSubscription {
public:
    BetterEventSubscription() = default;
    BetterEventSubscription(const BetterEventSubscription&) = delete;
    BetterEventSubscription& operator=(const BetterEventSubscription&) = delete;
    BetterEventSubscription(BetterEventSubscription&& other) noexcept
        : _list(std::exchange(other._list, {}))
        , _callback(other._callback) {}
    BetterEventSubscription& operator=(BetterEventSubscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _list = std::exchange(other._list, {});
            _callback = other._callback;
        }
        return *this;
    }
    ~BetterEventSubscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (const auto list = _list.lock()) {
            (*list)->Remove(_callback);
        }
        _list.reset();
    }

private:
    friend class BetterEventList<Args...>;
    BetterEventSubscription(std::weak_ptr<BetterEventList<Args...>*> list, Delegate<void(Args...)> callback)
        : _list(std::move(list))
        , _callback(callback) {}

    std::weak_ptr<BetterEventList<Args...>*> _list;
    Delegate<void(Args...)> _callback;
};

// An ordered list of callbacks. Invoke walks the list by index and re-reads
// its length at every step, so a callback added during Invoke runs in the
// same pass, and removing an entry at or before the running one shifts the
// rest down: the entry right after it is skipped in that pass. Invoking
// neither copies the list nor allocates.
template <typename... Args>
class BetterEventList {
public:
    using Callback = Delegate<void(Args...)>;

    explicit BetterEventList(std::size_t prealocate)
        : _self(std::make_shared<BetterEventList*>(this)) {
        _callbacks.reserve(prealocate);
    }
    BetterEventList(const BetterEventList&) = delete;
    BetterEventList& operator=(const BetterEventList&) = delete;

    // Appends; the same callback may be added more than once. An empty
    // callback is refused, as it could only fail when invoked.
    void Add(Callback callback) {
        if (callback) {
            _callbacks.push_back(callback);
        }
    }

    // Removes the first entry equal to the callback, if any.
    void Remove(Callback callback) {
        const auto found = std::find(_callbacks.begin(), _callbacks.end(), callback);
        if (found != _callbacks.end()) {
            _callbacks.erase(found);
        }
    }

    bool Contains(Callback callback) const {
        return std::find(_callbacks.begin(), _callbacks.end(), callback) != _callbacks.end();
    }

    // Adds now and removes when the returned subscription is destroyed.
    BetterEventSubscription<Args...> Subscribe(Callback callback) {
        Add(callback);
        return BetterEventSubscription<Args...>(_self, callback);
    }

    std::size_t ListenersCount() const { return _callbacks.size(); }

    // Calls every callback in order. A throwing callback ends the pass: the
    // ones after it do not run and the exception reaches the caller.
    void Invoke(Args... args) {
        for (std::size_t index = 0; index < _callbacks.size(); ++index) {
            const Callback callback = _callbacks[index]; // the list may grow while it runs
            callback(args...);
        }
    }

    // Like Invoke, but a throwing callback is handed to onError and the pass
    // goes on with the next one.
    template <typename OnError>
    void InvokeEach(OnError&& onError, Args... args) {
        for (std::size_t index = 0; index < _callbacks.size(); ++index) {
            const Callback callback = _callbacks[index];
            try {
                callback(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

private:
    std::vector<Callback> _callbacks;
    std::shared_ptr<BetterEventList*> _self; // lets subscriptions see that the list is gone
};

// BetterEvent<> takes parameterless callbacks, BetterEvent<T> callbacks of one argument.
template <typename T = void>
class BetterEvent : public BetterEventList<T> {
public:
    explicit BetterEvent(std::size_t prealocate)
        : BetterEventList<T>(prealocate) {}
};

template <>
class BetterEvent<void> : public BetterEventList<> {
public:
    explicit BetterEvent(std::size_t prealocate)
        : BetterEventList<>(prealocate) {}
};

} // namespace Ostrel::Common
