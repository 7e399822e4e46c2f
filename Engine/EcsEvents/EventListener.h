#pragma once

#include <memory>

namespace ecs {

// Base of every event-listener interface. Each listener object owns a liveness
// token; registrations keep only a weak view of it, so a listener that is
// destroyed without unregistering is skipped instead of being called.
class EventListener {
public:
    EventListener()
        : token_(std::make_shared<char>()) {}
    // A copy is a different listener: it gets a token of its own.
    EventListener(const EventListener&)
        : EventListener() {}
    // Assignment keeps this listener's own token, so assigning to itself is a no-op too.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    EventListener& operator=(const EventListener&) { return *this; }
    virtual ~EventListener() = default;

    std::weak_ptr<const void> livenessToken() const { return token_; }

private:
    std::shared_ptr<const void> token_;
};

} // namespace ecs
