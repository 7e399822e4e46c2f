// A world for tests of the tutorials: one engine instance with its tweens,
// the game clock, an in-memory save, the onboarding service and the event
// groups, and helpers that build a brain with its steps the way scene data does.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTrigger.h"
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Sources/Generated/Events/UiEventSystems.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostrel::Testing {

// Logs "begin NAME", "end NAME" and "cancel NAME"; an immediate one moves on from its begin.
class FakeStep final : public engine::Cloneable<FakeStep, TutorialAction> {
public:
    void OnBegin() override {
        Record("begin");
        if (immediate)
            Next();
    }
    void OnEnd() override { Record("end"); }
    void OnCancel() override { Record("cancel"); }

    std::vector<std::string>* log = nullptr;
    bool immediate = false;

private:
    void Record(const char* what) {
        if (log != nullptr)
            log->push_back(std::string(what) + " " + gameObject().name());
    }
};

class FakeTrigger final : public engine::Cloneable<FakeTrigger, TutorialTrigger> {
public:
    bool ShouldRestartOnLevelFailure() override { return restart; }
    bool restart = false;
};

struct Counter {
    void Add() { ++count; }
    int count = 0;
};

class OnboardingWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    OnboardingWorld() {
        storage.StartWithCurrentSave();
        runtime.log().AddSink(logSink);
        gameState.SetState(GameState::None);
        DeliverEvents();
    }

    // A brain under an object of its own with a steps root and a UI root; the
    // steps are added by `addSteps` before the brain wakes.
    template <typename AddSteps>
    TutorialBrain& MakeBrain(const std::string& key, AddSteps addSteps) {
        engine::GameObject& root = runtime.CreateGameObject(key);
        root.SetActive(false);
        engine::GameObject& steps = runtime.CreateGameObject("Steps");
        steps.transform().SetParent(&root.transform());
        engine::GameObject& ui = runtime.CreateGameObject("Ui");
        ui.transform().SetParent(&root.transform());
        addSteps(steps, ui);
        auto& brain = root.AddComponent<TutorialBrain>();
        brain.uniqueKey = key;
        brain.stepsRoot = engine::Ref<engine::GameObject>(steps);
        brain.uiRoot = engine::Ref<engine::GameObject>(ui);
        brain.Init(storage, contexts, frameTimer);
        root.AddComponent<FakeTrigger>();
        root.SetActive(true);
        return brain;
    }

    // A step of type T on a child of `parent`.
    template <typename T>
    T& AddStep(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.transform().SetParent(&parent.transform());
        return object.AddComponent<T>();
    }

    FakeStep& AddFake(engine::GameObject& parent, const std::string& name, bool immediate) {
        FakeStep& step = AddStep<FakeStep>(parent, name);
        step.log = &log;
        step.immediate = immediate;
        return step;
    }

    static FakeTrigger& TriggerOf(TutorialBrain& brain) {
        return *brain.gameObject().GetComponent<FakeTrigger>();
    }

    bool Completed(const std::string& key) { return onboarding.IsTutorialFinished(key); }

    void SetState(GameState state) {
        gameState.SetState(state);
        DeliverEvents();
    }
    void DeliverEvents() {
        metaEvents.Execute();
        gameEvents.Execute();
        uiEvents.Execute();
    }
    void Frames(int count, float delta = kFrame) {
        for (int i = 0; i < count; ++i) {
            DeliverEvents();
            runtime.Step(delta);
        }
    }
    template <typename TMatcher>
    int Count(const TMatcher& matcher) {
        return static_cast<int>(contexts.game().GetGroup(matcher).count());
    }

    // The entity world outlives the engine, whose teardown ends the entities
    // of its objects; so do the storage and the tutorial service, which the
    // targets leave as they go.
    Contexts contexts;
    test::RecordingStorageService storage;
    OnboardingService onboarding{storage, &contexts};
    engine::Runtime runtime;
    engine::tween::TweenRunner tweens{runtime};
    FrameTimer frameTimer{runtime.time()};
    GameStateService gameState{contexts, runtime.time()};
    EntityProcessorService processors{std::vector<EntityProcessorService::NamedProcessor>{}};
    MetaEventSystems metaEvents{contexts};
    GameEventSystems gameEvents{contexts};
    UiEventSystems uiEvents{contexts};
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    std::vector<std::string> log;
};

} // namespace Ostrel::Testing
