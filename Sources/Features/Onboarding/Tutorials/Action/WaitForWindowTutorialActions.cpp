/*
 * Moves a tutorial on when a given panel or window becomes current, or when a given window closes.
 * The two opening steps create a listener entity in the UI context at OnBegin and compare each
 * reported entity with their reference. The closing step instead finds its window first and
 * listens on that entity alone. Listening starts with the step and stops when it ends, is
 * cancelled or is destroyed.
 */
#include "Sources/Features/Onboarding/Tutorials/Action/WaitForWindowTutorialActions.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SmartReferences/SmartReference.h"

#include <utility>

namespace Ostrel {

// Compares shared pointers, so the entity must hold the very same reference object; one with equal
// contents does not match. A null reference matches nothing, even an entity whose own value is
// null.
bool CarriesSmartReference(const UiEntity* entity, const std::shared_ptr<SmartReference>& reference) {
    return entity != nullptr && reference != nullptr && entity->hasSmartReference() &&
           entity->smartReference().value == reference;
}

// WaitForPanelOpenedTutorialAction

void WaitForPanelOpenedTutorialAction::DescribeFields(
    engine::FieldTable<WaitForPanelOpenedTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("panelReference", &WaitForPanelOpenedTutorialAction::panelReference);
}

void WaitForPanelOpenedTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// Starts listening only now, so panels that became current before this step are not reported to
// it. Without contexts no listener is made.
void WaitForPanelOpenedTutorialAction::OnBegin() {
    if (_contexts != nullptr)
        _listener.Create(_contexts->ui())
            .AddAnyCurrentPanelListener(static_cast<IAnyCurrentPanelListener*>(this));
}

// Other panels may become current first; they are ignored and the wait goes on.
void WaitForPanelOpenedTutorialAction::OnAnyCurrentPanel(UiEntity* entity) {
    if (IsActive() && CarriesSmartReference(entity, panelReference))
        Next();
}

// WaitForWindowOpenedTutorialAction

void WaitForWindowOpenedTutorialAction::DescribeFields(
    engine::FieldTable<WaitForWindowOpenedTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("panelReference", &WaitForWindowOpenedTutorialAction::panelReference);
}

void WaitForWindowOpenedTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void WaitForWindowOpenedTutorialAction::OnBegin() {
    if (_contexts != nullptr)
        _listener.Create(_contexts->ui())
            .AddAnyCurrentWindowListener(static_cast<IAnyCurrentWindowListener*>(this));
}

// Same test as for panels, fed by the current-window event instead.
void WaitForWindowOpenedTutorialAction::OnAnyCurrentWindow(UiEntity* entity) {
    if (IsActive() && CarriesSmartReference(entity, panelReference))
        Next();
}

// WaitForWindowClosedTutorialAction

void WaitForWindowClosedTutorialAction::DescribeFields(
    engine::FieldTable<WaitForWindowClosedTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("windowReference", &WaitForWindowClosedTutorialAction::windowReference);
}

void WaitForWindowClosedTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// The window's entity must exist when the step begins, as the listener is attached to it;
// otherwise the run fails at once.
void WaitForWindowClosedTutorialAction::OnBegin() {
    UiEntity* window = _contexts != nullptr ? windowReference.Entity(*_contexts) : nullptr;
    if (window == nullptr) {
        // The step has no key to report, so the message names its own game object.
        FailRun("no window carries the reference of", gameObject().name());
        return;
    }
    _window = window;
    _windowCreationIndex = window->creationIndex();
    window->AddUiOpenedRemovedListener(static_cast<IUiOpenedRemovedListener*>(this));
}

// The entity needs no check, because the listener was added to the awaited window only.
void WaitForWindowClosedTutorialAction::OnOpenedRemoved(UiEntity* /*entity*/) {
    if (IsActive())
        Next();
}

// Forgets the window first, so a later call from OnCancel or OnDestroy returns early. The listener
// is removed only if the entity is still enabled, has the stored creation index and still carries
// listeners of this kind; a reused entity is left alone.
void WaitForWindowClosedTutorialAction::StopListening() {
    UiEntity* window = std::exchange(_window, nullptr);
    if (window == nullptr || !window->isEnabled() || window->creationIndex() != _windowCreationIndex ||
        !window->hasUiOpenedRemovedListener())
        return;
    window->RemoveUiOpenedRemovedListener(static_cast<IUiOpenedRemovedListener*>(this), true);
}

} // namespace Ostrel
