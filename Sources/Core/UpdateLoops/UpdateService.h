#pragma once

#include "Sources/Core/UpdateLoops/UpdateListeners.h"

#include <cstddef>
#include <vector>

namespace Ostrel {

// Ordered per-frame listener lists. Listeners are called in the order they were
// added; adding one twice makes it called twice. A listener must be removed
// before it is destroyed (views do so when they are disabled or destroyed).
//
// A list is never reshaped while it is walked: a listener added from inside a
// callback of the same kind is first called in the next invocation; one removed
// from inside such a callback is not called again, not even later in the pass.
class UpdateService {
public:
    UpdateService() = default;
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    void Add(IInputUpdateListener* listener) { _inputUpdate.Add(listener); }
    void Add(ISimulationStepListener* listener) { _simulationStep.Add(listener); }
    void Add(ILateSimulationStepListener* listener) { _lateSimulationStep.Add(listener); }
    void Add(IUpdateListener* listener) { _update.Add(listener); }
    void Add(ILateUpdateListener* listener) { _lateUpdate.Add(listener); }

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
        void Add(Listener* listener) {
            if (listener == nullptr)
                return;
            if (_invoking > 0)
                _added.push_back(listener);
            else
                _listeners.push_back(listener);
        }

        // Removing during an invocation blanks the slot at once, so a listener
        // that goes away from inside a callback is not called later in the pass.
        void Remove(Listener* listener) {
            for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
                if (*it == listener) {
                    if (_invoking > 0) {
                        *it = nullptr;
                        _hasBlanks = true;
                    } else {
                        _listeners.erase(it);
                    }
                    return;
                }
            }
            for (auto it = _added.begin(); it != _added.end(); ++it) {
                if (*it == listener) {
                    _added.erase(it);
                    return;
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
                if (Listener* listener = _listeners[i])
                    (listener->*callback)(dt);
            }
        }

        std::size_t Count() const {
            std::size_t count = _added.size();
            for (Listener* listener : _listeners)
                count += listener != nullptr ? 1u : 0u;
            return count;
        }

    private:
        void EndInvoke() {
            if (--_invoking > 0)
                return;
            if (_hasBlanks) {
                std::erase(_listeners, nullptr);
                _hasBlanks = false;
            }
            if (!_added.empty()) {
                _listeners.insert(_listeners.end(), _added.begin(), _added.end());
                _added.clear();
            }
        }

        std::vector<Listener*> _listeners;
        std::vector<Listener*> _added;
        int _invoking = 0;
        bool _hasBlanks = false;
    };

    List<IInputUpdateListener> _inputUpdate;
    List<ISimulationStepListener> _simulationStep;
    List<ILateSimulationStepListener> _lateSimulationStep;
    List<IUpdateListener> _update;
    List<ILateUpdateListener> _lateUpdate;
};

} // namespace Ostrel
