#pragma once

namespace engine {
class Log;
}

namespace ecs {

// What every event system shares besides its delivery: its name, and where
// the failure of a listener is reported.
class EventSystemBase {
public:
    const char* name() const noexcept { return name_; }

    // Failures go to this log; without one they are written to standard error.
    void SetLog(engine::Log* log) noexcept { log_ = log; }
    engine::Log* log() const noexcept { return log_; }

protected:
    explicit EventSystemBase(const char* name) noexcept
        : name_(name) {}
    EventSystemBase(const EventSystemBase&) = delete;
    EventSystemBase& operator=(const EventSystemBase&) = delete;
    ~EventSystemBase() = default;

    // A listener threw: the rest of this run's deliveries are dropped.
    void ReportFailure(const char* what) const;

private:
    const char* name_;
    engine::Log* log_ = nullptr;
};

} // namespace ecs
