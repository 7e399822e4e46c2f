// Steps that wait for a panel or a window to become current, or a window to close.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"
#include "Sources/Features/SmartReferences/UiEntityReference.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyCurrentPanelListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyCurrentWindowListener.h"
#include "Sources/Generated/Events/Interfaces/IUiOpenedRemovedListener.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>

class Contexts;

namespace Ostrel {

class SmartReference;

// True when `entity` carries `reference`.
bool CarriesSmartReference(const UiEntity* entity, const std::shared_ptr<SmartReference>& reference);

// Waits for the panel carrying panelReference to become current, with a listener that exists only
// while the step runs.
class WaitForPanelOpenedTutorialAction final
    : public engine::Cloneable<WaitForPanelOpenedTutorialAction, TutorialAction>,
      public IAnyCurrentPanelListener,
      public engine::IInjectable {
public:
    WaitForPanelOpenedTutorialAction() = default;
    // Shares the reference with the source, which is what lets the identity test work for a clone.
    // The listener entity is not copied, since it reports to the source.
    WaitForPanelOpenedTutorialAction(const WaitForPanelOpenedTutorialAction& other)
        : Cloneable(other)
        , IAnyCurrentPanelListener(other)
        , engine::IInjectable(other)
        , panelReference(other.panelReference) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    void OnBegin() override;
    void OnEnd() override { _listener.Destroy(); }
    // A cancelled step must stop listening too, as OnBegin makes a new listener on the next run.
    void OnCancel() override { _listener.Destroy(); }
    void OnAnyCurrentPanel(UiEntity* entity) override;
    static void DescribeFields(engine::FieldTable<WaitForPanelOpenedTutorialAction>& fields);

    // Shared with the entity that carries it; left null, the step hears panels but matches none.
    std::shared_ptr<SmartReference> panelReference;

protected:
    // Covers destruction during the wait, when the listener entity would still hold a pointer to
    // this step.
    void OnDestroy() override { _listener.Destroy(); }

private:
    Contexts* _contexts = nullptr;
    ListenerEntity<UiEntity> _listener;
};

// Works as the panel step does, but hears the current-window event.
class WaitForWindowOpenedTutorialAction final
    : public engine::Cloneable<WaitForWindowOpenedTutorialAction, TutorialAction>,
      public IAnyCurrentWindowListener,
      public engine::IInjectable {
public:
    WaitForWindowOpenedTutorialAction() = default;
    // The clone takes the reference only and needs its own Init before OnBegin can listen.
    WaitForWindowOpenedTutorialAction(const WaitForWindowOpenedTutorialAction& other)
        : Cloneable(other)
        , IAnyCurrentWindowListener(other)
        , engine::IInjectable(other)
        , panelReference(other.panelReference) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    void OnBegin() override;
    void OnEnd() override { _listener.Destroy(); }
    void OnCancel() override { _listener.Destroy(); }
    void OnAnyCurrentWindow(UiEntity* entity) override;
    static void DescribeFields(engine::FieldTable<WaitForWindowOpenedTutorialAction>& fields);

    // Compared with the window that becomes current, despite the name.
    std::shared_ptr<SmartReference> panelReference;

protected:
    void OnDestroy() override { _listener.Destroy(); }

private:
    Contexts* _contexts = nullptr;
    ListenerEntity<UiEntity> _listener;
};

// Waits for one particular window to lose its opened state. The listener sits on the window's own
// entity, not on one made by the step, so it has to be taken off by hand.
class WaitForWindowClosedTutorialAction final
    : public engine::Cloneable<WaitForWindowClosedTutorialAction, TutorialAction>,
      public IUiOpenedRemovedListener,
      public engine::IInjectable {
public:
    WaitForWindowClosedTutorialAction() = default;
    // Leaves _window null, so a clone can't remove the listener that its source put on the window.
    WaitForWindowClosedTutorialAction(const WaitForWindowClosedTutorialAction& other)
        : Cloneable(other)
        , IUiOpenedRemovedListener(other)
        , engine::IInjectable(other)
        , windowReference(other.windowReference) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    void OnBegin() override;
    // Ending, cancelling and destroying share StopListening, which can be called again without
    // effect.
    void OnEnd() override { StopListening(); }
    void OnCancel() override { StopListening(); }
    void OnOpenedRemoved(UiEntity* entity) override;
    // Keeps a clone's reference in step with the cloned objects that it points to.
    void RemapReferences(const engine::CloneMap& map) override { windowReference.RemapReferences(map); }
    static void DescribeFields(engine::FieldTable<WaitForWindowClosedTutorialAction>& fields);

    // Resolved to an entity in OnBegin, not earlier, so the window may be created after injection.
    UiEntityReference windowReference;

protected:
    void OnDestroy() override { StopListening(); }

private:
    void StopListening();

    Contexts* _contexts = nullptr;
    // Not owned; set while the listener is attached and null otherwise.
    UiEntity* _window = nullptr;
    // Tells the awaited window from a later entity at the same address; read only while _window is
    // set.
    int _windowCreationIndex = -1;
};

} // namespace Ostrel
