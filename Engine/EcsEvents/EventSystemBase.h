#pragma once

namespace engine {
class Log;
}

namespace ecs {

// Whose registrations hear an event: those on any entity of the context, or
// only those on the entity that changed.
enum class EventTarget { Any, Self };
// What raises it: the component added or replaced, or the component removed.
enum class EventType { Added, Removed };

// What every event system shares besides its delivery: its name and variant,
// and where the failure of a listener is reported.
class EventSystemBase {
public:
    const char* name() const noexcept { return name_; }
    EventTarget target() const noexcept { return target_; }
    EventType type() const noexcept { return type_; }

    // Failures go to this log; without one they are written to standard error.
    void SetLog(engine::Log* log) noexcept { log_ = log; }
    engine::Log* log() const noexcept { return log_; }

protected:
    EventSystemBase(const char* name, EventTarget target, EventType type) noexcept
        : name_(name)
        , target_(target)
        , type_(type) {}
    EventSystemBase(const EventSystemBase&) = delete;
    EventSystemBase& operator=(const EventSystemBase&) = delete;
    ~EventSystemBase() = default;

    // A listener threw: the rest of this run's deliveries are dropped.
    void ReportFailure(const char* what) const;

private:
    const char* name_;
    EventTarget target_;
    EventType type_;
    engine::Log* log_ = nullptr;
};

} // namespace ecs
