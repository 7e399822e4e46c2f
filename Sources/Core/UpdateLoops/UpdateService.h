#pragma once

#include "Engine/Core/Connection.h"
#include "Sources/Core/UpdateLoops/UpdateListeners.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace Ostrel {

// Ordered per-frame listener lists. Listeners are called in the order they were
// added; adding one twice makes it called twice.
//
// Each Add returns the handle of that one registration: destroying the handle
// removes the registration, so a listener that keeps its handles is never called
// once it is gone. Remove takes out the first registration of the listener
// instead; the handle of a registration removed that way, or of a service that is
// gone, does nothing.
//
// A list is never reshaped while it is walked: a listener added from inside a
// callback of the same kind is first called in the next invocation; one removed
// from inside such a callback (by Remove or its handle) is not called again, not
// even later in the pass.
class UpdateService {
public:
    UpdateService() = default;
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    [[nodiscard]] engine::ScopedConnection Add(IInputUpdateListener* listener) {
        return _inputUpdate.Add(listener);
    }
    [[nodiscard]] engine::ScopedConnection Add(ISimulationStepListener* listener) {
        return _simulationStep.Add(listener);
    }
    [[nodiscard]] engine::ScopedConnection Add(ILateSimulationStepListener* listener) {
        return _lateSimulationStep.Add(listener);
    }
    [[nodiscard]] engine::ScopedConnection Add(IUpdateListener* listener) { return _update.Add(listener); }
    [[nodiscard]] engine::ScopedConnection Add(ILateUpdateListener* listener) {
        return _lateUpdate.Add(listener);
    }

    void Remove(IInputUpdateListener* listener) { _inputUpdate.Remove(listener); }
    void Remove(ISimulationStepListener* listener) { _simulationStep.Remove(listener); }
    void Remove(ILateSimulationStepListener* listener) { _lateSimulationStep.Remove(listener); }
    void Remove(IUpdateListener* listener) { _update.Remove(listener); }
    void Remove(ILateUpdateListener* listener) { _lateUpdate.Remove(listener); }

    void InvokeInputUpdate(float dt) { _inputUpdate.Invoke(&IInputUpdateListener::OnInputUpdate, dt); }
    void InvokeSimulationStepUpdate(float dt) {
        _simulationStep.Invoke(&ISimulationStepListener::OnSimulationStep, dt);
    }
    void InvokeLateSimulationStepUpdate(float dt) {
        _lateSimulationStep.Invoke(&ILateSimulationStepListener::OnLateSimulationStep, dt);
    }
    void InvokeUpdate(float dt) { _update.Invoke(&IUpdateListener::OnUpdate, dt); }
    void InvokeLateUpdate(float dt) { _lateUpdate.Invoke(&ILateUpdateListener::OnLateUpdate, dt); }

    std::size_t InputUpdateCount() const { return _inputUpdate.Count(); }
    std::size_t SimulationStepCount() const { return _simulationStep.Count(); }
    std::size_t LateSimulationStepCount() const { return _lateSimulationStep.Count(); }
    std::size_t UpdateCount() const { return _update.Count(); }
    std::size_t LateUpdateCount() const { return _lateUpdate.Count(); }

private:
    template <typename Listener>
    class List {
    public:
        [[nodiscard]] engine::ScopedConnection Add(Listener* listener) {
            if (listener == nullptr)
                return {};
            auto link = std::make_shared<engine::ConnectionLink>();
            if (_invoking > 0) {
                _added.push_back({listener, link});
            } else {
                // Registrations dropped by their handles since the last pass go first.
                Prune();
                _listeners.push_back({listener, link});
            }
            return engine::Connection(link);
        }

        // Removing during an invocation only switches the registration off, so a
        // listener that goes away from inside a callback is not called later in the pass.
        void Remove(Listener* listener) {
            for (auto* entries : {&_listeners, &_added}) {
                for (auto it = entries->begin(); it != entries->end(); ++it) {
                    if (it->listener == listener && it->IsLive()) {
                        it->link->connected = false;
                        if (_invoking == 0)
                            entries->erase(it);
                        return;
                    }
                }
            }
        }

        void Invoke(void (Listener::*callback)(float), float dt) {
            ++_invoking;
            struct Guard {
                List& list;
                ~Guard() { list.EndInvoke(); }
            } guard{*this};
            // Adds made meanwhile wait in _added, so the vector does not move.
            const std::size_t count = _listeners.size();
            for (std::size_t i = 0; i < count; ++i) {
                const Entry& entry = _listeners[i];
                if (entry.IsLive())
                    (entry.listener->*callback)(dt);
            }
        }

        std::size_t Count() const {
            std::size_t count = 0;
            for (const auto* entries : {&_listeners, &_added})
                for (const Entry& entry : *entries)
                    count += entry.IsLive() ? 1u : 0u;
            return count;
        }

    private:
        struct Entry {
            Listener* listener;
            std::shared_ptr<engine::ConnectionLink> link;
            bool IsLive() const { return link->connected; }
        };

        void EndInvoke() {
            if (--_invoking > 0)
                return;
            Prune();
            if (!_added.empty()) {
                _listeners.insert(_listeners.end(), std::make_move_iterator(_added.begin()),
                                  std::make_move_iterator(_added.end()));
                _added.clear();
            }
        }

        // Walks the list without allocating; the per-frame path stays allocation-free.
        void Prune() {
            std::erase_if(_listeners, [](const Entry& entry) { return !entry.IsLive(); });
            std::erase_if(_added, [](const Entry& entry) { return !entry.IsLive(); });
        }

        std::vector<Entry> _listeners;
        std::vector<Entry> _added;
        int _invoking = 0;
    };

    List<IInputUpdateListener> _inputUpdate;
    List<ISimulationStepListener> _simulationStep;
    List<ILateSimulationStepListener> _lateSimulationStep;
    List<IUpdateListener> _update;
    List<ILateUpdateListener> _lateUpdate;
};

} // namespace Ostrel
