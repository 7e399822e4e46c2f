/*
 * Runs one tutorial as a small state machine. Collect gathers the steps once; BeginTutorial checks
 * whether a start is allowed and may freeze the clock, ProcessRunTutorial opens the run, and
 * NextAction walks the steps until EndTutorial or Cancel closes it. The game context mirrors the
 * current tutorial and step, and also blocks a second tutorial from beginning. Step callbacks can
 * re-enter these methods, so the running flag, step index and run counter are checked again after
 * a step begins.
 */
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/Onboarding/Tutorials/Interfaces/ITutorialBrainBeginListener.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTrigger.h"
#include "Sources/Features/Saves/SaveKeys.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

#include <algorithm>

namespace Ostrel {

namespace {

// Depth first, parents before children, siblings in order; only objects
// active at the moment count.
template <typename T, typename Visit>
void CollectActive(engine::GameObject& object, Visit& visit) {
    // An inactive object hides its whole subtree, including children that are active themselves.
    if (!object.activeInHierarchy())
        return;
    for (T* found : object.GetComponents<T>())
        visit(found);
    for (engine::Transform* child : object.transform().children())
        CollectActive<T>(child->gameObject(), visit);
}

} // namespace

void TutorialBrain::DescribeFields(engine::FieldTable<TutorialBrain>& fields) {
    fields.Add("uniqueKey", &TutorialBrain::uniqueKey, "Identity of the tutorial and its completion key");
    fields.Add("stepsRoot", &TutorialBrain::stepsRoot, "Root of the steps, run in hierarchy order");
    fields.Add("uiRoot", &TutorialBrain::uiRoot, "Root of the tutorial's UI");
    fields.Add("multiGameStateTutorial", &TutorialBrain::multiGameStateTutorial);
    // Read only when multiGameStateTutorial is set.
    fields.Add("doNotCancelOnStates", &TutorialBrain::doNotCancelOnStates);
}

// A copied brain still refers to the original's roots; this points it at their clones.
void TutorialBrain::RemapReferences(const engine::CloneMap& map) {
    stepsRoot = map.Remap(stepsRoot);
    uiRoot = map.Remap(uiRoot);
}

void TutorialBrain::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>(), context.Resolve<Contexts>(), context.Resolve<FrameTimer>());
    // Other contexts are ignored, since the records of the current tutorial live in the game
    // context alone.
    if (auto* contextService = context.TryResolve<ContextService>())
        contextService->onContextResetDone.Connect(*this, [this](ecs::ContextBase& reset) {
            if (_contexts != nullptr && &reset == static_cast<ecs::ContextBase*>(&_contexts->game()))
                RestoreCurrentRecords();
        });
}

void TutorialBrain::Init(IStorageService& storageService, Contexts& contexts, FrameTimer& frameTimer) {
    _storageService = &storageService;
    _contexts = &contexts;
    _frameTimer = &frameTimer;
    // The listeners come last, so a handler called from here on finds the services in place.
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    _resultListener.Create(contexts.meta())
        .AddAnyGameResultListener(static_cast<IAnyGameResultListener*>(this));
}

void TutorialBrain::Awake() {
    Collect();
}

void TutorialBrain::Collect() {
    // Collecting twice would lose the steps: the end of this method deactivates the roots, and
    // CollectActive skips inactive objects. Awake and the begin methods all call this, and the
    // first one to arrive does the work.
    if (_collected)
        return;
    _collected = true;
    _actions.clear();
    if (engine::GameObject* root = stepsRoot.Get()) {
        auto add = [this](TutorialAction* action) {
            action->Setup(*this);
            _actions.emplace_back(action);
        };
        CollectActive<TutorialAction>(*root, add);
    }
    _beginListeners.clear();
    _beginListenerOwners.clear();
    auto listen = [this](ITutorialBrainBeginListener* listener) {
        // The raw interface pointer cannot tell whether its object is still alive, so a Ref to the
        // behaviour is kept at the same index and tested before each call. A listener that is not
        // a behaviour is left out.
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(listener)) {
            _beginListeners.push_back(listener);
            _beginListenerOwners.emplace_back(behaviour);
        }
    };
    // Has to run before the roots are switched off, or listeners below them would be missed.
    CollectActive<ITutorialBrainBeginListener>(gameObject(), listen);
    _isRunning = false;
    SetRootsActive(false);
}

void TutorialBrain::OnDestroy() {
    _stateListener.Destroy();
    _resultListener.Destroy();
}

std::string TutorialBrain::CompletionKey() const {
    return std::string(SaveKeys::tutorialPrefix) + uniqueKey;
}

bool TutorialBrain::IsCompleted() const {
    // Without storage the tutorial reads as not completed.
    return _storageService != nullptr && _storageService->GetBool(CompletionKey(), false);
}

void TutorialBrain::SetCompleted() {
    if (_storageService == nullptr)
        return;
    _storageService->SetBool(CompletionKey(), true);
    _contexts->meta().flagSaveRequest(true);
}

void TutorialBrain::SetNotCompleted() {
    if (_storageService == nullptr)
        return;
    _storageService->SetBool(CompletionKey(), false);
    _contexts->meta().flagSaveRequest(true);
}

void TutorialBrain::BeginTutorial(TutorialTrigger* trigger) {
    if (_contexts == nullptr)
        return;
    Collect();
    // Refused while this run is going, once completed, while any tutorial is recorded as current,
    // or when the brain's object is switched off. onFinished is raised here too, so it means that
    // nothing is left to wait for, not that the tutorial was completed.
    if (_isRunning || IsCompleted() || _contexts->game().hasCurrentTutorial() || !gameObject().activeSelf()) {
        runtime().log().Debug(kLogSource, "'{}' does not begin", uniqueKey);
        onFinished.Invoke();
        return;
    }
    MetaContext& meta = _contexts->meta();
    _freezeHeld = false;
    // The freeze has to precede ProcessRunTutorial, because the first step begins inside that call
    // and may already resume time. Outside Gameplay the clock is left alone.
    if (meta.hasGameState() && meta.gameState().current == GameState::Gameplay) {
        _timeScaleBeforeFreeze = _frameTimer->TimeScale();
        _frameTimer->TimeScale(0.0f);
        _freezeHeld = true;
        runtime().log().Info(kLogSource, "'{}' stops the game clock (time scale 0)", uniqueKey);
    }
    ProcessRunTutorial(trigger);
}

void TutorialBrain::ProcessRunTutorial(TutorialTrigger* trigger) {
    if (_contexts == nullptr)
        return;
    Collect();
    _inputTarget = TutorialInputTarget::TouchScreen;
    for (std::size_t i = 0; i < _beginListeners.size(); ++i)
        if (_beginListenerOwners[i])
            _beginListeners[i]->OnTutorialBegin();
    // One before the first step: NextAction finds no step to end and its increment lands on 0.
    _currentAction = -1;
    _trigger = trigger != nullptr ? engine::Ref<TutorialTrigger>(*trigger) : engine::Ref<TutorialTrigger>();
    _isRunning = true;
    ++_run;
    runtime().log().Info(kLogSource, "'{}' starts", uniqueKey);
    GameContext& game = _contexts->game();
    // The records and active roots are set up before NextAction, so the first step's OnBegin can
    // rely on both.
    game.ReplaceCurrentTutorial(engine::Ref<TutorialBrain>(*this));
    game.CreateEntity()->AddTutorialStarted(engine::Ref<TutorialBrain>(*this));
    SetRootsActive(true);
    NextAction();
}

void TutorialBrain::NextAction() {
    // A late Next from a step whose run is over ends here.
    if (!_isRunning)
        return;
    const int count = static_cast<int>(_actions.size());
    if (_currentAction >= 0 && _currentAction < count) {
        TutorialAction* current = _actions[_currentAction].Get();
        // A step that calls Next from its own OnBegin is not active yet, so it is passed without
        // an OnEnd.
        if (current != nullptr && current->IsActive()) {
            current->OnEnd();
            current->SetActive(false);
        }
    }
    while (true) {
        ++_currentAction;
        // Also reached when no step applies or the list is empty; the tutorial then counts as
        // completed.
        if (_currentAction >= count) {
            EndTutorial();
            return;
        }
        TutorialAction* step = _actions[_currentAction].Get();
        if (step == nullptr)
            continue; // a step destroyed with its object is no longer part of the run
        // All runs whatever notFor says. With the run's target at TouchScreen, a TouchScreen step
        // runs when notFor is false and is skipped when it is true; a step for another device is
        // the reverse.
        const bool applies =
            step->targetInput == TutorialInputTarget::All ||
            (step->notFor ? step->targetInput != _inputTarget : step->targetInput == _inputTarget);
        if (!applies)
            continue;
        // Recorded before OnBegin, so code called from there already sees this step as the current
        // one.
        _contexts->game().ReplaceCurrentTutorialAction(engine::Ref<TutorialAction>(*step));
        // OnBegin can move on, cancel or even start a new run. The index alone would not tell step
        // 0 of run 1 from step 0 of run 2, so the run number is kept with it.
        const unsigned run = _run;
        const int index = _currentAction;
        runtime().log().Info(kLogSource, "'{}' step {}: {}", uniqueKey, index, step->gameObject().name());
        step->OnBegin();
        // A step that moved the run on (or ended it) from its OnBegin is not
        // the one being waited on: it is not marked active afterwards.
        if (_isRunning && _run == run && _currentAction == index)
            step->SetActive(true);
        return;
    }
}

void TutorialBrain::EndTutorial() {
    // Stored before onFinished is raised, so its listeners already see the tutorial as completed.
    SetCompleted();
    // This flag outlives the run: the next game result uses it and clears it.
    if (TutorialTrigger* trigger = _trigger.Get();
        trigger != nullptr && trigger->ShouldRestartOnLevelFailure())
        _restartTutorialOnLevelFailure = true;
    // Cleared before the roots go off and onFinished is raised, so a Next or Cancel called from
    // there returns at once.
    _isRunning = false;
    GameContext& game = _contexts->game();
    if (game.hasCurrentTutorial())
        game.RemoveCurrentTutorial();
    if (game.hasCurrentTutorialAction())
        game.RemoveCurrentTutorialAction();
    game.CreateEntity()->AddTutorialCompleted(engine::Ref<TutorialBrain>(*this));
    runtime().log().Info(kLogSource, "'{}' completed", uniqueKey);
    RestoreClock();
    SetRootsActive(false);
    onFinished.Invoke();
}

void TutorialBrain::Cancel() {
    if (!_isRunning)
        return;
    GameContext& game = _contexts->game();
    if (game.hasCurrentTutorial())
        game.RemoveCurrentTutorial();
    if (game.hasCurrentTutorialAction())
        game.RemoveCurrentTutorialAction();
    game.CreateEntity()->AddTutorialFailed(engine::Ref<TutorialBrain>(*this));
    if (_currentAction >= 0 && _currentAction < static_cast<int>(_actions.size())) {
        TutorialAction* current = _actions[_currentAction].Get();
        // OnEnd is owed only to a step that is active; OnCancel below goes to the whole list.
        if (current != nullptr && current->IsActive()) {
            current->OnEnd();
            current->SetActive(false);
        }
    }
    _isRunning = false;
    runtime().log().Info(kLogSource, "'{}' cancelled", uniqueKey);
    RestoreClock();
    SetRootsActive(false);
    // A snapshot: a step's OnCancel may destroy objects of the list.
    const std::vector<engine::Ref<TutorialAction>> steps = _actions;
    // Steps that never began are told as well, so an OnCancel override cannot assume that OnBegin
    // has run.
    for (const auto& ref : steps)
        if (TutorialAction* step = ref.Get())
            step->OnCancel();
    onFinished.Invoke();
}

void TutorialBrain::OnTimeResumed() {
    // From here RestoreClock leaves the time scale alone, even if something sets it to 0 again.
    _freezeHeld = false;
    runtime().log().Info(kLogSource, "'{}' sets the game clock running (time scale {})", uniqueKey,
                         _frameTimer != nullptr ? _frameTimer->TimeScale() : 1.0f);
}

void TutorialBrain::RestoreClock() {
    // Only a freeze that still holds is undone: a step that resumed time, or
    // another feature that set the clock since (the pause's reset on leaving
    // gameplay), keeps what it set.
    if (_freezeHeld && _frameTimer != nullptr && _frameTimer->TimeScale() == 0.0f) {
        // For example, a run begun at scale 1.5 finds 0 here and puts 1.5 back; had the scale been
        // set to 1 meanwhile, it would stay 1.
        _frameTimer->TimeScale(_timeScaleBeforeFreeze);
        runtime().log().Info(kLogSource, "'{}' gives the game clock back (time scale {})", uniqueKey,
                             _timeScaleBeforeFreeze);
    }
    // Dropped even when nothing was restored, so the remembered scale cannot be applied by a later
    // call.
    _freezeHeld = false;
}

bool TutorialBrain::ShouldCancelOnNewGameState(GameState state) const {
    // With Gameplay and GameOver listed, entering MainMenu cancels and entering GameOver does not.
    // An empty list cancels on every state, just as if the option were off.
    if (multiGameStateTutorial)
        return std::find(doNotCancelOnStates.begin(), doNotCancelOnStates.end(), state) ==
               doNotCancelOnStates.end();
    return true;
}

void TutorialBrain::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    if (_isRunning && ShouldCancelOnNewGameState(current))
        Cancel();
}

void TutorialBrain::OnAnyGameResult(MetaEntity* /*entity*/, GameResult value) {
    // Only the first result after completion counts. A failure takes the completion back; another
    // result lets it stand, and a failure in a later level no longer touches it.
    if (!_restartTutorialOnLevelFailure)
        return;
    if (value == GameResult::Failure)
        SetNotCompleted();
    _restartTutorialOnLevelFailure = false;
}

void TutorialBrain::RestoreCurrentRecords() {
    if (!_isRunning || _contexts == nullptr)
        return;
    GameContext& game = _contexts->game();
    // Only the current records are put back. No TutorialStarted entity is created, so the reset
    // does not look like a second start.
    game.ReplaceCurrentTutorial(engine::Ref<TutorialBrain>(*this));
    if (_currentAction >= 0 && _currentAction < static_cast<int>(_actions.size()))
        if (TutorialAction* step = _actions[_currentAction].Get())
            game.ReplaceCurrentTutorialAction(engine::Ref<TutorialAction>(*step));
}

void TutorialBrain::SetRootsActive(bool active) {
    // The UI first: steps that wake with their root find its pieces active.
    if (engine::GameObject* root = uiRoot.Get())
        root->SetActive(active);
    if (engine::GameObject* root = stepsRoot.Get())
        root->SetActive(active);
}

} // namespace Ostrel
