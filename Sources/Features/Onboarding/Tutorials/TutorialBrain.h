// One tutorial: its steps run one after another under this brain, its UI is
// shown while it runs, and its completion is kept in the save.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTypes.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameResultListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <string>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class GameObject;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class FrameTimer;
class IStorageService;
class ITutorialBrainBeginListener;
class TutorialAction;
class TutorialTrigger;

class TutorialBrain final : public engine::Cloneable<TutorialBrain, engine::Behaviour>,
                            public IAnyGameStateListener,
                            public IAnyGameResultListener,
                            public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "TutorialBrain";

    TutorialBrain() = default;
    // A copy keeps the editor data only; it registers when it is injected.
    TutorialBrain(const TutorialBrain& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , IAnyGameResultListener(other)
        , engine::IInjectable(other)
        , uniqueKey(other.uniqueKey)
        , stepsRoot(other.stepsRoot)
        , uiRoot(other.uiRoot)
        , multiGameStateTutorial(other.multiGameStateTutorial)
        , doNotCancelOnStates(other.doNotCancelOnStates) {}
    TutorialBrain& operator=(const TutorialBrain&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storageService, Contexts& contexts, FrameTimer& frameTimer);

    TutorialInputTarget InputTarget() const { return _inputTarget; }
    void SelectTutorialTarget() { _inputTarget = TutorialInputTarget::TouchScreen; }
    bool IsRunning() const { return _isRunning; }
    // Brains of template originals are never injected and take no part.
    bool IsInitialized() const { return _contexts != nullptr; }
    const std::vector<engine::Ref<TutorialAction>>& actions() const { return _actions; }

    bool IsCompleted() const;
    void SetCompleted();
    void SetNotCompleted();
    void BeginTutorial(TutorialTrigger* trigger);
    void ProcessRunTutorial(TutorialTrigger* trigger);
    void NextAction();
    void EndTutorial();
    void ForceComplete() { EndTutorial(); }
    void Cancel();
    bool ShouldCancelOnNewGameState(GameState state) const;
    // A step that set the game clock running again: the run no longer holds
    // the freeze it made at its begin.
    void OnTimeResumed();

    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyGameResult(MetaEntity* entity, GameResult value) override;

    // The game context was reset under a running tutorial: its records are
    // put back so the run and the context agree again.
    void RestoreCurrentRecords();

    static void DescribeFields(engine::FieldTable<TutorialBrain>& fields);
    void RemapReferences(const engine::CloneMap& map) override;

    std::string uniqueKey = "change_me";
    engine::Ref<engine::GameObject> stepsRoot;
    engine::Ref<engine::GameObject> uiRoot;
    bool multiGameStateTutorial = false;
    std::vector<GameState> doNotCancelOnStates;
    Common::BetterEvent<> onFinished{10};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string CompletionKey() const;
    void SetRootsActive(bool active);
    void RestoreClock();
    void Collect();

    std::vector<engine::Ref<TutorialAction>> _actions;
    std::vector<ITutorialBrainBeginListener*> _beginListeners;
    std::vector<engine::Ref<engine::Behaviour>> _beginListenerOwners;
    int _currentAction = 0;
    bool _isRunning = false;
    bool _collected = false;
    TutorialInputTarget _inputTarget = TutorialInputTarget::All;
    engine::Ref<TutorialTrigger> _trigger;
    bool _restartTutorialOnLevelFailure = false;
    // The clock freeze of the present run: held until a step resumes time.
    bool _freezeHeld = false;
    float _timeScaleBeforeFreeze = 1.0f;
    // Counts runs, so a step begun in an earlier run is never marked active late.
    unsigned _run = 0;

    Contexts* _contexts = nullptr;
    IStorageService* _storageService = nullptr;
    FrameTimer* _frameTimer = nullptr;
    ListenerEntity<MetaEntity> _stateListener;
    ListenerEntity<MetaEntity> _resultListener;
};

} // namespace Ostrel
