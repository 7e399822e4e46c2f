#pragma once

#include "Engine/EcsEvents/EventListener.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ecs {

// One registration in a listener record: the interface to call and a weak
// token that expires with the listener object.
template <class TListener>
class ListenerRef {
public:
    explicit ListenerRef(TListener& listener)
        : listener_(&listener)
        , token_(static_cast<const EventListener&>(listener).livenessToken()) {}

    // The listener while it lives, null once it has been destroyed.
    TListener* get() const { return token_.expired() ? nullptr : listener_; }
    // What was registered, alive or not, and the token that tells which.
    TListener* listener() const noexcept { return listener_; }
    const std::weak_ptr<const void>& token() const noexcept { return token_; }

    // Identity: the same object, not merely one at the same address.
    bool refersTo(const TListener& listener) const {
        if (listener_ != &listener) {
            return false;
        }
        const auto other = static_cast<const EventListener&>(listener).livenessToken();
        return !token_.owner_before(other) && !other.owner_before(token_);
    }

private:
    TListener* listener_;
    std::weak_ptr<const void> token_;
};

// The registrations of one entity for one event, in registration order. One
// list object is shared by every record instance of that entity.
template <class TListener>
using ListenerList = std::vector<ListenerRef<TListener>>;

template <class TListener>
using SharedListenerList = std::shared_ptr<ListenerList<TListener>>;

// Removes the first registration of `listener`; returns whether one was found.
template <class TListener>
bool EraseFirstListener(ListenerList<TListener>& list, const TListener& listener) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const ListenerRef<TListener>& r) { return r.refersTo(listener); });
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

} // namespace ecs
