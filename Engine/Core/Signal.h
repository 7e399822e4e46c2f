#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// An ordered list of callbacks. Connect either returns a scoped handle, or
// binds the callback to an owner object and drops it once the owner is
// destroyed. Emit calls the callbacks connected when it began, in connection
// order; ones added meanwhile wait for the next Emit, ones disconnected
// meanwhile are skipped. A callback that throws stops that Emit: the caller
// (the frame driver, for engine callbacks) logs it.
// Copying a signal gives an empty one: connections belong to one instance.
template <typename... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&)
        : Signal() {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() { DisconnectAll(); }

    [[nodiscard]] ScopedConnection Connect(Callback callback) { return Add(std::move(callback), {}, false); }

    // Bound to `owner`: never called once the owner is destroyed (nor at all
    // when the owner is not yet registered with an engine).
    Connection Connect(const Object& owner, Callback callback) {
        return Add(std::move(callback), Ref<const Object>(owner, &owner), true);
    }

    void Emit(Args... args) {
        const std::size_t count = entries_.size();
        ++emitting_;
        struct Guard {
            Signal* self;
            ~Guard() {
                if (--self->emitting_ == 0)
                    self->Prune();
            }
        } guard{this};
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (!entry.IsLive())
                continue;
            // Keep the callback alive while it runs, even if it disconnects itself.
            auto keep = entries_[i];
            keep->callback(args...);
        }
    }
    void operator()(Args... args) { Emit(args...); }

    // Callbacks that would be called by the next Emit.
    std::size_t ConnectionCount() const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                      [](const auto& entry) { return entry->IsLive(); }));
    }
    bool IsEmpty() const { return ConnectionCount() == 0; }

    void DisconnectAll() {
        for (auto& entry : entries_)
            entry->link->connected = false;
        if (emitting_ == 0)
            entries_.clear();
    }

private:
    struct Entry {
        Callback callback;
        std::shared_ptr<ConnectionLink> link;
        Ref<const Object> owner;
        bool owned = false;
        bool IsLive() const { return link->connected && (!owned || owner); }
    };

    Connection Add(Callback callback, Ref<const Object> owner, bool owned) {
        auto link = std::make_shared<ConnectionLink>();
        if (emitting_ == 0)
            Prune();
        entries_.push_back(
            std::make_shared<Entry>(Entry{std::move(callback), link, std::move(owner), owned}));
        return Connection(link);
    }

    void Prune() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const auto& entry) { return !entry->IsLive(); }),
                       entries_.end());
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int emitting_ = 0;
};

} // namespace engine
