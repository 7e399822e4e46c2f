/*
 * Ties string keys to C++ behaviour types and, where a type offers callable methods, adds pairs of
 * a method name and a member pointer to its registration. Every key repeats the class or method
 * name, but the compiler checks only the type and the pointer. A renamed class or method therefore
 * breaks the build here, while a changed string compiles and stops matching the scene data that
 * uses the old one. The function keeps no state of its own; all entries go into the registry
 * passed in.
 */
#include "Sources/Features/Ui/UiComponentRegistration.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Features/GameState/Views/GameResultParticles.h"
#include "Sources/Features/GameState/Views/GameStateButton.h"
#include "Sources/Features/GameState/Views/GameStateButton3D.h"
#include "Sources/Features/GameState/Views/GameStateCanvasGroup.h"
#include "Sources/Features/GameState/Views/GameStateEnablers.h"
#include "Sources/Features/Pause/Views/PauseButton.h"
#include "Sources/Features/Pause/Views/PauseEnabler.h"
#include "Sources/Features/Signals/Views/MoveInOutAnimation.h"
#include "Sources/Features/Signals/Views/SignalViews.h"
#include "Sources/Features/SmartReferences/Views/SmartReferenceWrapper.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/Buttons/FindParentContainerBehaviour.h"
#include "Sources/Features/Ui/Buttons/HoldButtonWrapper.h"
#include "Sources/Features/Ui/Buttons/Views/ButtonSfx.h"
#include "Sources/Features/Ui/Buttons/Views/PlayTweenOnButtonClick.h"
#include "Sources/Features/Ui/Buttons/Views/SmallButtonBehaviours.h"
#include "Sources/Features/Ui/TopBar/TopBarVisibilityController.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowAnimation.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowElementAnimations.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowSfx.h"
#include "Sources/Features/Ui/Windows/Views/GameStateWindows.h"
#include "Sources/Features/Ui/Windows/Views/WindowButtons.h"
#include "Sources/Features/Ui/Windows/Window.h"
#include "Sources/Features/_Common/Views/Activables.h"
#include "Sources/Features/_Common/Views/AddComponents/AddIndexComponent.h"
#include "Sources/Features/_Common/Views/DestroyOnAwake.h"
#include "Sources/Features/_Common/Views/GameEntityWatchersRoot.h"
#include "Sources/Utils/MonoEnabler/DebugModeEnabler.h"
#include "Sources/Utils/Vfx/EffectComponentRegistration.h"

namespace Ostrel {

// To make a new behaviour usable from scenes, include its header above and add a Register line; a
// Method call is needed only for what a scene callback invokes. Member pointers obey access rules,
// so only methods accessible from this free function can be listed: the private HideAtOnce of the
// top bar, for example, cannot.
void RegisterUiComponents(engine::ComponentRegistry& components) {
    // The two pooled methods let a callback create and destroy the ui entity of an object that is
    // reused. StartPooled does nothing while an entity is bound, and DestroyPooled does nothing
    // once it has been dropped, so repeated calls do no harm.
    components.Register<UiObjectEntity>("UiObjectEntity")
        .Method("StartPooled", &UiObjectEntity::StartPooled)
        .Method("DestroyPooled", &UiObjectEntity::DestroyPooled);
    // ButtonWrapper and HoldButtonWrapper are separate keys with different method names, so a
    // callback written for one does not fit the other.
    components.Register<ButtonWrapper>("ButtonWrapper")
        .Method("ForceSubmit", &ButtonWrapper::ForceSubmit)
        .Method("RequestSelection", &ButtonWrapper::RequestSelection);
    components.Register<HoldButtonWrapper>("HoldButtonWrapper")
        .Method("ForceHoldSubmit", &HoldButtonWrapper::ForceHoldSubmit)
        .Method("StopHold", &HoldButtonWrapper::StopHold);
    // Entries without a Method call, such as this one, can be named by scene data but offer no
    // method to its callbacks.
    components.Register<FindParentContainerBehaviour>("FindParentContainerBehaviour");
    components.Register<AutoSubmitOnSelection>("AutoSubmitOnSelection");
    components.Register<DefaultSelection>("DefaultSelection");
    components.Register<OpenUrlButton>("OpenUrlButton").Method("Open", &OpenUrlButton::Open);
    components.Register<PlayTweenOnButtonClick>("PlayTweenOnButtonClick");
    components.Register<Window>("Window").Method("Open", &Window::Open).Method("Close", &Window::Close);
    components.Register<SignalButton>("SignalButton").Method("Click", &SignalButton::Click);
    components.Register<SignalEvent>("SignalEvent").Method("Signal", &SignalEvent::Signal);
    components.Register<ActivateOnSignal>("ActivateOnSignal");
    components.Register<InvokeOnSignal>("InvokeOnSignal");
    components.Register<SignalWindow>("SignalWindow");
    components.Register<SmartReferenceWrapper>("SmartReferenceWrapper");
    components.Register<MoveInOutAnimation>("MoveInOutAnimation")
        .Method("MoveIn", &MoveInOutAnimation::MoveIn)
        .Method("MoveOut", &MoveInOutAnimation::MoveOut);
    components.Register<GameStateWindow>("GameStateWindow");
    components.Register<CrossGameStateWindow>("CrossGameStateWindow");
    components.Register<FullScreenWindow>("FullScreenWindow");
    components.Register<WindowOpenButton>("WindowOpenButton");
    components.Register<WindowCloseButton>("WindowCloseButton");
    components.Register<CurrentWindowCloseButton>("CurrentWindowCloseButton");
    components.Register<WindowDelayedCloseButton>("WindowDelayedCloseButton");
    // Of the window button types registered here, this is the one with callable methods.
    components.Register<FullScreenWindowCloseButton>("FullScreenWindowCloseButton")
        .Method("ShowButton", &FullScreenWindowCloseButton::ShowButton)
        .Method("HideButton", &FullScreenWindowCloseButton::HideButton);
    components.Register<WindowAnimation>("WindowAnimation");
    components.Register<WindowCanvasGroup>("WindowCanvasGroup");
    components.Register<WindowSfx>("WindowSfx");
    components.Register<ButtonSfx>("ButtonSfx");
    // The element animations differ in what they expose: the fade and scale versions offer
    // ForcePlay and InitializeAndRun, while the local move version and the three children versions
    // offer ForcePlay alone.
    components.Register<FadeWindowElementAnimation>("FadeWindowElementAnimation")
        .Method("ForcePlay", &FadeWindowElementAnimation::ForcePlay)
        .Method("InitializeAndRun", &FadeWindowElementAnimation::InitializeAndRun);
    components.Register<LocalMoveWindowElementAnimation>("LocalMoveWindowElementAnimation")
        .Method("ForcePlay", &LocalMoveWindowElementAnimation::ForcePlay);
    components.Register<ScaleWindowElementAnimation>("ScaleWindowElementAnimation")
        .Method("ForcePlay", &ScaleWindowElementAnimation::ForcePlay)
        .Method("InitializeAndRun", &ScaleWindowElementAnimation::InitializeAndRun);
    components.Register<FadeWindowChildrenElementAnimation>("FadeWindowChildrenElementAnimation")
        .Method("ForcePlay", &FadeWindowChildrenElementAnimation::ForcePlay);
    components.Register<LocalMoveWindowChildrenElementAnimation>("LocalMoveWindowChildrenElementAnimation")
        .Method("ForcePlay", &LocalMoveWindowChildrenElementAnimation::ForcePlay);
    components.Register<ScaleWindowChildrenElementAnimation>("ScaleWindowChildrenElementAnimation")
        .Method("ForcePlay", &ScaleWindowChildrenElementAnimation::ForcePlay);
    // Needs no callable method: the flag is set when the element's UiObjectEntity calls
    // OnEntityCreated.
    components.Register<NoTopBarWindow>("NoTopBarWindow");
    // Show and Hide called from a scene obey the same _state guard as the controller's own calls,
    // so asking twice starts one fade. The result is not locked: the next game state or window
    // stack event decides again.
    components.Register<TopBarVisibilityController>("TopBarVisibilityController")
        .Method("Show", &TopBarVisibilityController::Show)
        .Method("Hide", &TopBarVisibilityController::Hide);
    // GameStateButton and GameStateButton3D both offer SetState, each bound to its own class, so
    // the key decides which one a callback reaches.
    components.Register<GameStateButton>("GameStateButton").Method("SetState", &GameStateButton::SetState);
    components.Register<GameStateButton3D>("GameStateButton3D")
        .Method("SetState", &GameStateButton3D::SetState);
    components.Register<GameStateCanvasGroup>("GameStateCanvasGroup");
    components.Register<EnableOnGameState>("EnableOnGameState");
    components.Register<EnableOnNotSkippedTitleScreen>("EnableOnNotSkippedTitleScreen");
    components.Register<PauseEnabler>("PauseEnabler");
    components.Register<DebugModeEnabler>("DebugModeEnabler");
    components.Register<AddIndexComponent>("AddIndexComponent");
    components.Register<DestroyOnAwake>("DestroyOnAwake");
    components.Register<GameEntityWatchersRoot>("GameEntityWatchersRoot");
    components.Register<ActivableCanvasGroup>("ActivableCanvasGroup");
    components.Register<ActivableImage>("ActivableImage");
    components.Register<GameOverWindow>("GameOverWindow");
    components.Register<GameResultParticles>("GameResultParticles");
    components.Register<PauseButton>("PauseButton").Method("Request", &PauseButton::Request);
    // The effect components are listed in a function of their own and join the same registry, so
    // callers need this one call for both sets.
    RegisterEffectComponents(components);
}

} // namespace Ostrel
