/*
 * Switches one target, chosen by mode, on or off from a condition, at once or after a delay in
 * real seconds. With a delay, UpdateState queues a pending change and Arm starts a timer whose
 * callback leads through Fire to SetState. InternalInit has to run first for delays to work:
 * without a timer service a change applies immediately. A context reset ends timers, so pending
 * changes let go of them before it and are armed again after it.
 */
#include "Sources/Utils/MonoEnabler/MonoEnabler.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Ecs/Context.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"
#include "Sources/Features/Ui/Windows/Window.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <algorithm>

namespace Ostrel {

void MonoEnabler::DescribeFields(engine::FieldTable<MonoEnabler>& fields) {
    fields.Add("mode", &MonoEnabler::mode, "What is switched");
    fields.Add("objectToEnable", &MonoEnabler::objectToEnable,
               "SceneObject mode: the object (own when unset)");
    fields.Add("behaviourToEnable", &MonoEnabler::behaviourToEnable, "Behaviour mode: the behaviour");
    fields.Add("canvasGroupToEnable", &MonoEnabler::canvasGroupToEnable,
               "CanvasGroup mode: the group (own when unset)");
    fields.Add("buttonToEnable", &MonoEnabler::buttonToEnable, "Button mode: the button (own when unset)");
    fields.Add("windowToEnable", &MonoEnabler::windowToEnable, "Window mode: the window (own when unset)");
    fields.Add("disableInstead", &MonoEnabler::disableInstead, "Invert the condition");
    fields.Add("stateChangeDelay", &MonoEnabler::stateChangeDelay, "Real seconds before a change applies");
    fields.Add("fadeCanvasGroup", &MonoEnabler::fadeCanvasGroup, "CanvasGroup mode: fade during the delay");
}

// Every target reference goes through the map, so a new reference field has to be added here as
// well as in DescribeFields.
void MonoEnabler::RemapReferences(const engine::CloneMap& map) {
    objectToEnable = map.Remap(objectToEnable);
    behaviourToEnable = map.Remap(behaviourToEnable);
    canvasGroupToEnable = map.Remap(canvasGroupToEnable);
    buttonToEnable = map.Remap(buttonToEnable);
    windowToEnable = map.Remap(windowToEnable);
}

void MonoEnabler::InjectEnabler(engine::InjectContext& context) {
    // The tween manager and the context service are optional: without them there is no fade, or no
    // re-arming after a reset.
    InternalInit(context.Resolve<TimerService>(), context.TryResolve<engine::tween::TweenManager>(),
                 context.TryResolve<ContextService>());
}

void MonoEnabler::InternalInit(TimerService& timerService, engine::tween::TweenManager* tweens,
                               ContextService* contextService) {
    _timerService = &timerService;
    _tweens = tweens;
    // Injecting the same service again keeps the existing connections; a different one replaces
    // them, so a reset is not handled twice.
    if (contextService != nullptr && contextService != _contextService) {
        _beforeResetConnection.Disconnect();
        _resetConnection.Disconnect();
        _beforeResetConnection = contextService->onBeforeContextReset.Connect(
            *this, [this](ecs::ContextBase& context) { ForgetTimersOf(context); });
        _resetConnection = contextService->onContextResetDone.Connect(
            *this, [this](ecs::ContextBase& /*context*/) { RearmAfterReset(); });
    }
    _contextService = contextService;
}

void MonoEnabler::UpdateState(bool matchesConditions) {
    const bool target = disableInstead ? !matchesConditions : matchesConditions;
    if (stateChangeDelay <= 0.0f || _timerService == nullptr) {
        SetState(target);
        return;
    }
    // Earlier pending changes stay: each applies its own target in turn.
    PendingChange& change = _pending.emplace_back();
    // Timers find their change by this number, because elements of the vector move when others are
    // added or erased.
    change.id = _nextPendingId++;
    change.target = target;
    // Kept so that a change whose timer is lost to a reset can be armed again for the time that
    // remains.
    change.due = _timerService->UnscaledTime() + stateChangeDelay;
    Arm(change, stateChangeDelay);

    if (mode == Mode::CanvasGroup && fadeCanvasGroup && _tweens != nullptr) {
        engine::CanvasGroup* group = canvasGroupToEnable ? canvasGroupToEnable.Get() : GetCanvasGroup();
        if (group != nullptr) {
            // A newer change takes over the fade, so this view does not drive one alpha with two
            // tweens.
            _fade.Kill();
            // The tween moves alpha only; interaction and ray blocking switch when the timer
            // fires.
            _fade = engine::tween::Fade(*_tweens, *group, target ? 1.0f : 0.0f, stateChangeDelay);
            // Unscaled like the timer, so fade and delay stay in step when game time is slowed or
            // paused.
            _fade.SetUpdate(engine::tween::UpdateType::Unscaled).SetLink(gameObject());
        }
    }
}

void MonoEnabler::Arm(PendingChange& change, float delay) {
    // The timer may outlive this view: it reaches it only through a weak handle.
    engine::Ref<MonoEnabler> self(*this);
    const int id = change.id;
    // On re-arming, the remaining time can be negative if the change fell due during the reset; it
    // is raised to zero.
    change.timer = _timerService->SetUnscaledTimer(std::max(delay, 0.0f), [self, id] {
        if (MonoEnabler* view = self.Get())
            view->Fire(id);
    });
    change.timerCreationIndex = change.timer != nullptr ? change.timer->creationIndex() : -1;
}

void MonoEnabler::Fire(int id) {
    auto found =
        std::find_if(_pending.begin(), _pending.end(), [id](const PendingChange& c) { return c.id == id; });
    if (found == _pending.end())
        return;
    // The target is copied and the entry erased before SetState, which may run code that leads
    // back here and alters the pending list.
    const bool target = found->target;
    _pending.erase(found);
    SetState(target);
}

// The pointer alone is not taken as proof: the timer entity must be enabled and still carry the
// creation index recorded by Arm.
bool MonoEnabler::OwnsTimer(const PendingChange& change) const {
    return change.timer != nullptr && change.timer->isEnabled() &&
           change.timer->creationIndex() == change.timerCreationIndex;
}

void MonoEnabler::ForgetTimersOf(const ecs::ContextBase& context) {
    // The reset ends these timers and restarts creation indices, so a slot
    // and index alike no longer prove a timer entity is ours.
    for (PendingChange& change : _pending) {
        // Only timers living in the context being reset are dropped. The null pointer marks the
        // change for RearmAfterReset, while its id, target and due time stay.
        if (OwnsTimer(change) && &change.timer->context() == &context) {
            change.timer = nullptr;
            change.timerCreationIndex = -1;
        }
    }
}

void MonoEnabler::RearmAfterReset() {
    if (_timerService == nullptr)
        return;
    const float now = _timerService->UnscaledTime();
    for (PendingChange& change : _pending) {
        // A change due at 12 with the clock at 10.5 is armed for 1.5 seconds. One that still holds
        // a timer is skipped, as arming it would overwrite the handle to that timer.
        if (change.timer == nullptr)
            Arm(change, change.due - now);
    }
}

void MonoEnabler::OnDestroy() {
    for (PendingChange& change : _pending) {
        // Without this check, a stale pointer could end a timer that is no longer this view's.
        if (OwnsTimer(change))
            change.timer->Destroy();
    }
    _pending.clear();
    // The fade is linked to this object and ends with it.
    _beforeResetConnection.Disconnect();
    _resetConnection.Disconnect();
}

void MonoEnabler::SetState(bool newState) {
    switch (mode) {
    case Mode::SceneObject: {
        engine::GameObject* object = objectToEnable ? objectToEnable.Get() : &gameObject();
        object->SetActive(newState);
        break;
    }
    case Mode::Behaviour:
        if (engine::Behaviour* behaviour = behaviourToEnable.Get())
            behaviour->SetEnabled(newState);
        break;
    case Mode::CanvasGroup: {
        engine::CanvasGroup* group = canvasGroupToEnable ? canvasGroupToEnable.Get() : GetCanvasGroup();
        if (group != nullptr)
            CanvasGroupExtensions::SetActive(*group, newState);
        break;
    }
    case Mode::Button: {
        ButtonWrapper* button = buttonToEnable ? buttonToEnable.Get() : GetButtonWrapper();
        if (button != nullptr)
            button->Interactable(newState);
        break;
    }
    case Mode::Window:
        if (Window* window = GetWindow()) {
            if (newState)
                window->Open();
            else
                window->Close();
        }
        break;
    }
}

engine::CanvasGroup* MonoEnabler::GetCanvasGroup() {
    // Searched for while the handle is empty, so an object without a group is searched again on
    // each call.
    if (!_canvasGroup) {
        if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
            _canvasGroup = engine::Ref<engine::CanvasGroup>(*group);
    }
    return _canvasGroup.Get();
}

ButtonWrapper* MonoEnabler::GetButtonWrapper() {
    if (!_button) {
        if (auto* button = gameObject().GetComponent<ButtonWrapper>())
            _button = engine::Ref<ButtonWrapper>(*button);
    }
    return _button.Get();
}

Window* MonoEnabler::GetWindow() {
    // The window found is stored in the configured field itself, not in a separate cache as for
    // the group and the button.
    if (!windowToEnable) {
        if (auto* window = gameObject().GetComponent<Window>())
            windowToEnable = engine::Ref<Window>(*window);
    }
    return windowToEnable.Get();
}

} // namespace Ostrel
