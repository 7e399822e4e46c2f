/*
 * Carries signals between scene objects through the meta context. Buttons and events raise a
 * signal by creating an entity that holds the asset; receivers register as listeners and compare
 * each arriving asset with their own lists before acting. Senders and receivers know only the
 * shared asset, not each other. Both sides depend on Init: before it a sender raises nothing and a
 * receiver is not yet registered.
 */
#include "Sources/Features/Signals/Views/SignalViews.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/Button.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Windows/Window.h"

#include <algorithm>

namespace Ostrel {

void Signals::Raise(Contexts& contexts, const std::shared_ptr<Ostrel::Signal>& signal) {
    // A null signal creates no entity, so callers may pass an unassigned field or list slot.
    if (signal)
        contexts.meta().CreateEntity()->AddSignal(signal);
}

bool Signals::Contains(const SignalList& list, const std::shared_ptr<Ostrel::Signal>& signal) {
    // Shared pointers compare by address, so only the very same asset matches. A null signal never
    // matches, even when the list has an empty slot.
    return signal && std::find(list.begin(), list.end(), signal) != list.end();
}

void SignalButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void SignalButton::DescribeFields(engine::FieldTable<SignalButton>& fields) {
    fields.Add("signal", &SignalButton::signal, "The signal asset raised on a click");
}

void SignalButton::Awake() {
    // Connecting does not depend on Init having run, because Click checks the contexts itself.
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick().Connect(*this, [this] { Click(); });
}

void SignalButton::Click() {
    if (_contexts != nullptr)
        Signals::Raise(*_contexts, signal);
}

void SignalEvent::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void SignalEvent::DescribeFields(engine::FieldTable<SignalEvent>& fields) {
    fields.Add("signals", &SignalEvent::signals, "Signal assets raised in list order");
}

void SignalEvent::Signal() {
    if (_contexts == nullptr)
        return;
    // Each entry gets its own entity: a list of three with an empty second slot raises the first
    // and the third.
    for (const auto& each : signals)
        Signals::Raise(*_contexts, each);
}

void SignalReceiver::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// Shared by the receivers below, which differ in how they answer OnAnySignal. The listener entity
// is kept as a member, so the registration is tied to this receiver.
void SignalReceiver::Init(Contexts& contexts) {
    _listenerEntity.Create(contexts.meta()).AddAnySignalListener(static_cast<IAnySignalListener*>(this));
}

void ActivateOnSignal::DescribeFields(engine::FieldTable<ActivateOnSignal>& fields) {
    fields.Add("startActive", &ActivateOnSignal::startActive, "The object's state when first activated");
    fields.Add("activateSignals", &ActivateOnSignal::activateSignals, "Signal assets that show the object");
    fields.Add("deactivateSignals", &ActivateOnSignal::deactivateSignals,
               "Signal assets that hide the object");
}

void ActivateOnSignal::Awake() {
    // Applied in Awake, so it sets the starting state once; later changes come from the signals.
    gameObject().SetActive(startActive);
}

void ActivateOnSignal::OnAnySignal(MetaEntity* /*entity*/, const std::shared_ptr<Ostrel::Signal>& value) {
    // The activate list is checked first and ends the choice, so a signal in both lists shows the
    // object.
    if (Signals::Contains(activateSignals, value))
        gameObject().SetActive(true);
    else if (Signals::Contains(deactivateSignals, value))
        gameObject().SetActive(false);
}

void InvokeOnSignal::DescribeFields(engine::FieldTable<InvokeOnSignal>& fields) {
    fields.Add("activateSignals", &InvokeOnSignal::activateSignals,
               "Signal assets that run the activate calls");
    fields.Add("deactivateSignals", &InvokeOnSignal::deactivateSignals,
               "Signal assets that run the deactivate calls");
    fields.Add("OnActivateSignal", &InvokeOnSignal::OnActivateSignal, "Calls run on an activate signal");
    fields.Add("OnDeactivateSignal", &InvokeOnSignal::OnDeactivateSignal, "Calls run on a deactivate signal");
}

void InvokeOnSignal::OnAnySignal(MetaEntity* /*entity*/, const std::shared_ptr<Ostrel::Signal>& value) {
    // The two checks are independent, unlike in ActivateOnSignal: a signal in both lists runs the
    // activate calls and then the deactivate calls.
    if (Signals::Contains(activateSignals, value))
        OnActivateSignal.Invoke();
    if (Signals::Contains(deactivateSignals, value))
        OnDeactivateSignal.Invoke();
}

void SignalWindow::DescribeFields(engine::FieldTable<SignalWindow>& fields) {
    fields.Add("openSignals", &SignalWindow::openSignals, "Signal assets that open the window");
    fields.Add("closeSignals", &SignalWindow::closeSignals, "Signal assets that close the window");
}

void SignalWindow::Awake() {
    // Fills the cached reference early; the result is not needed here.
    GetWindow();
}

Window* SignalWindow::GetWindow() {
    // Looked up when first needed too: a signal can arrive before the object was ever active.
    if (!_window) {
        if (auto* window = gameObject().GetComponent<Window>())
            _window = engine::Ref<Window>(*window);
    }
    return _window.Get();
}

void SignalWindow::OnAnySignal(MetaEntity* /*entity*/, const std::shared_ptr<Ostrel::Signal>& value) {
    // Fetched through the lookup and not the field, since the reference may still be empty. An
    // object without a Window ignores every signal.
    Window* window = GetWindow();
    if (window == nullptr)
        return;
    // Opening wins when a signal is in both lists.
    if (Signals::Contains(openSignals, value))
        window->Open();
    else if (Signals::Contains(closeSignals, value))
        window->Close();
}

} // namespace Ostrel
