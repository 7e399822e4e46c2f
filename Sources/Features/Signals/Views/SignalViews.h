// Scene components that raise signals and react to them. Signal lists hold
// the signal assets themselves; membership is identity.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Scene/CallbackList.h"
#include "Sources/Features/Signals/Signal.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnySignalListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class Window;

using SignalList = std::vector<std::shared_ptr<Signal>>;
// Editor-bound calls run when a signal arrives.
using ActivateSignalEvent = engine::CallbackList;
using DeactivateSignalEvent = engine::CallbackList;

struct Signals {
    // A meta entity carrying the signal, heard by every receiver in this
    // frame's variable step and destroyed in its cleanup. Raising nothing
    // (a null signal) is ignored.
    static void Raise(Contexts& contexts, const std::shared_ptr<Signal>& signal);
    static bool Contains(const SignalList& list, const std::shared_ptr<Signal>& signal);
};

// Raises its signal when the UI button on its object is clicked.
class SignalButton : public engine::Cloneable<SignalButton, engine::Behaviour>, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    void Click();
    static void DescribeFields(engine::FieldTable<SignalButton>& fields);

    std::shared_ptr<Signal> signal;

protected:
    void Awake() override;

private:
    Contexts* _contexts = nullptr;
};

// Raises each of its signals in list order; called by editor-bound calls.
class SignalEvent : public engine::Cloneable<SignalEvent, engine::Behaviour>, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    void Signal();
    static void DescribeFields(engine::FieldTable<SignalEvent>& fields);

    SignalList signals;

private:
    Contexts* _contexts = nullptr;
};

// The part every receiver shares: a listener entity of its own, made at
// injection and destroyed with the receiver.
class SignalReceiver : public engine::Behaviour, public IAnySignalListener, public engine::IInjectable {
public:
    SignalReceiver() = default;
    SignalReceiver(const SignalReceiver& other)
        : Behaviour(other)
        , IAnySignalListener(other)
        , engine::IInjectable(other) {}
    SignalReceiver& operator=(const SignalReceiver&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);

protected:
    void OnDestroy() override { _listenerEntity.Destroy(); }

private:
    ListenerEntity<MetaEntity> _listenerEntity;
};

// Activates its object on its activate signals, else deactivates it on its
// deactivate signals; listens while inactive too.
class ActivateOnSignal : public engine::Cloneable<ActivateOnSignal, SignalReceiver> {
public:
    void OnAnySignal(MetaEntity* entity, const std::shared_ptr<Ostrel::Signal>& value) override;
    static void DescribeFields(engine::FieldTable<ActivateOnSignal>& fields);

    bool startActive = false;
    SignalList activateSignals;
    SignalList deactivateSignals;

protected:
    void Awake() override;
};

// Runs its activate calls on an activate signal and, independently, its
// deactivate calls on a deactivate signal.
class InvokeOnSignal : public engine::Cloneable<InvokeOnSignal, SignalReceiver> {
public:
    void OnAnySignal(MetaEntity* entity, const std::shared_ptr<Ostrel::Signal>& value) override;
    static void DescribeFields(engine::FieldTable<InvokeOnSignal>& fields);

    SignalList activateSignals;
    SignalList deactivateSignals;
    ActivateSignalEvent OnActivateSignal;     // NOLINT(readability-identifier-naming): the editor's name
    DeactivateSignalEvent OnDeactivateSignal; // NOLINT(readability-identifier-naming): the editor's name
};

// Opens the window on its object on an open signal, else closes it on a close signal.
class SignalWindow : public engine::Cloneable<SignalWindow, SignalReceiver> {
public:
    void OnAnySignal(MetaEntity* entity, const std::shared_ptr<Ostrel::Signal>& value) override;
    static void DescribeFields(engine::FieldTable<SignalWindow>& fields);

    SignalList openSignals;
    SignalList closeSignals;

protected:
    void Awake() override;

private:
    Window* GetWindow();

    engine::Ref<Window> _window;
};

} // namespace Ostrel
