// Steps that wait for the player: any touch, a button's click or submit, a
// found hidden object, a game-state change.
#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"
#include "Sources/Features/SmartReferences/UiEntityReference.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyFoundListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <string>

class Contexts;

namespace Ostrel {

class FrameTimer;
class OnboardingService;
class PlayerInputActions;
class TutorialTarget;

// Moves on at the first frame in which a touch starts while the step is active. It polls rather
// than subscribes, so it has nothing to undo when it ends.
class WaitForAnyInputTutorialAction final
    : public engine::Cloneable<WaitForAnyInputTutorialAction, TutorialAction>,
      public engine::IInjectable {
public:
    WaitForAnyInputTutorialAction() = default;
    // The input actions are not copied, so a clone ignores touches until it is injected itself.
    WaitForAnyInputTutorialAction(const WaitForAnyInputTutorialAction& other)
        : Cloneable(other)
        , engine::IInjectable(other) {}

    void Inject(engine::InjectContext& context) override;
    void Init(PlayerInputActions* inputActions) { _inputActions = inputActions; }
    static void DescribeFields(engine::FieldTable<WaitForAnyInputTutorialAction>& fields);

protected:
    void LateUpdate() override;

private:
    // Stays null if the container has no input actions, and LateUpdate then does nothing.
    PlayerInputActions* _inputActions = nullptr;
};

// Waits for a click of the button of a registered target; the click may set
// the game clock running again.
class WaitForButtonClickedTutorialAction final
    : public engine::Cloneable<WaitForButtonClickedTutorialAction, TutorialAction>,
      public engine::IInjectable {
public:
    WaitForButtonClickedTutorialAction() = default;
    // Copies the configured fields only. Subscriptions call back into one particular step, so a
    // clone starts without any and makes its own in OnBegin.
    WaitForButtonClickedTutorialAction(const WaitForButtonClickedTutorialAction& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , targetKey(other.targetKey)
        , shouldResumeTime(other.shouldResumeTime) {}

    void Inject(engine::InjectContext& context) override;
    // Has to run before OnBegin: without the service no target can be looked up, and the run
    // fails.
    void Init(OnboardingService& onboarding, FrameTimer& frameTimer);
    void OnBegin() override;
    void OnEnd() override;
    static void DescribeFields(engine::FieldTable<WaitForButtonClickedTutorialAction>& fields);

    // Key under which the onboarding service looks up the target; it is also put in the failure
    // messages.
    std::string targetKey;
    // When true, the click sets the time scale to 1 and tells the brain before the tutorial moves
    // on.
    bool shouldResumeTime = true;

private:
    void OnClicked();
    void OnTargetDestroyed();
    void StopListening();

    OnboardingService* _onboarding = nullptr;
    FrameTimer* _frameTimer = nullptr;
    // Set for an engine button, while _targetClick serves a ButtonWrapper; a run uses one or the
    // other.
    engine::ScopedConnection _toolkitClick;
    Common::BetterEventSubscription<> _targetClick;
    // Lets the step fail instead of waiting for a click that can no longer come.
    Common::BetterEventSubscription<> _targetDestroyed;
};

// Waits for the submit action of a UI entity. The entity is not owned and may go away during the
// wait, so it is checked again before the callback is taken off.
class WaitForButtonSubmitTutorialAction final
    : public engine::Cloneable<WaitForButtonSubmitTutorialAction, TutorialAction>,
      public engine::IInjectable {
public:
    WaitForButtonSubmitTutorialAction() = default;
    // Leaves _button null in the clone, so ending the clone can't remove a callback that the
    // source added.
    WaitForButtonSubmitTutorialAction(const WaitForButtonSubmitTutorialAction& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , buttonRef(other.buttonRef) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    void OnBegin() override;
    void OnEnd() override;
    // Points a clone's reference at the cloned button where the map has one.
    void RemapReferences(const engine::CloneMap& map) override { buttonRef.RemapReferences(map); }
    static void DescribeFields(engine::FieldTable<WaitForButtonSubmitTutorialAction>& fields);

    UiEntityReference buttonRef;

protected:
    // Covers a step destroyed while still waiting; the button would otherwise keep a callback into
    // a dead object.
    void OnDestroy() override;

private:
    void OnSubmitted();
    void RemoveCallback();

    Contexts* _contexts = nullptr;
    // Not null only between a successful OnBegin and RemoveCallback.
    UiEntity* _button = nullptr;
    // Means something only while _button is set; it is not reset afterwards.
    int _buttonCreationIndex = -1;
};

// Waits until the entity of a registered target is found. The find events come from the game
// context, which is reset between levels, so the step follows the game state to renew its listener
// there.
class WaitForFoundObjectTutorialAction final
    : public engine::Cloneable<WaitForFoundObjectTutorialAction, TutorialAction>,
      public IAnyGameStateListener,
      public IAnyFoundListener,
      public engine::IInjectable {
public:
    WaitForFoundObjectTutorialAction() = default;
    // Leaves out the services, the target and both listener entities: these are tied to the
    // source, and the clone gets its own through Init and OnBegin.
    WaitForFoundObjectTutorialAction(const WaitForFoundObjectTutorialAction& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , IAnyFoundListener(other)
        , engine::IInjectable(other)
        , targetKey(other.targetKey)
        , shouldResumeTime(other.shouldResumeTime) {}

    void Inject(engine::InjectContext& context) override;
    // Registers this object as a listener at once, so OnAnyGameState can run before Init returns.
    void Init(OnboardingService& onboarding, FrameTimer& frameTimer, Contexts& contexts);
    void OnBegin() override;
    void OnEnd() override;
    // Renews the found listener on Gameplay and ignores other states; it does not move the
    // tutorial on.
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyFound(GameEntity* entity) override;
    static void DescribeFields(engine::FieldTable<WaitForFoundObjectTutorialAction>& fields);

    std::string targetKey;
    // When true, the find restarts the game clock before the next step begins.
    bool shouldResumeTime = true;

protected:
    void OnDestroy() override;

private:
    void OnTargetDestroyed();

    OnboardingService* _onboarding = nullptr;
    FrameTimer* _frameTimer = nullptr;
    Contexts* _contexts = nullptr;
    // Set in OnBegin; empty before that, so no find can match.
    engine::Ref<TutorialTarget> _target;
    Common::BetterEventSubscription<> _targetDestroyed;
    // Lives in the meta context from Init to OnDestroy.
    ListenerEntity<MetaEntity> _stateListener;
    // Lives in the game context and may be lost when that is reset, so it is destroyed only after
    // checking that the entity still has the listener.
    ListenerEntity<GameEntity> _foundListener;
};

// Moves on at the first game-state change reported while the step is active, whichever state it
// leads to.
class WaitForGameStateChangeTutorialAction final
    : public engine::Cloneable<WaitForGameStateChangeTutorialAction, TutorialAction>,
      public IAnyGameStateListener,
      public engine::IInjectable {
public:
    WaitForGameStateChangeTutorialAction() = default;
    // Registers nothing for the clone, which hears state changes only after its own Init.
    WaitForGameStateChangeTutorialAction(const WaitForGameStateChangeTutorialAction& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , engine::IInjectable(other) {}

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    static void DescribeFields(engine::FieldTable<WaitForGameStateChangeTutorialAction>& fields);

protected:
    void OnDestroy() override;

private:
    // Created in Init and kept past the end of the step, which is why OnAnyGameState asks
    // IsActive.
    ListenerEntity<MetaEntity> _stateListener;
};

} // namespace Ostrel
