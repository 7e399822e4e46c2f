// Costs of the tutorials: a run of twenty steps that each move on at once,
// begun and ended inside one call, and a frame of the engine while the first
// level's tutorial (its brain, trigger, steps and spotlight) waits idle.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/CutoutMask.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/Onboarding/Tutorials/Action/ShowHideUITutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitForInputTutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitTutorialAction.h"
#include "Sources/Features/Onboarding/Tutorials/Triggers/LevelTutorialTriggers.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"
#include "Sources/Features/Onboarding/Tutorials/Views/UnmaskTutorialTargetWidget.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

class ImmediateStep final : public engine::Cloneable<ImmediateStep, TutorialAction> {
public:
    // Moving on from inside OnBegin means a step needs no frame to finish, which lets the whole
    // chain run within one BeginTutorial call.
    void OnBegin() override { Next(); }
};

struct World {
    World() {
        // With no sinks, writing log output does not add to the measured time.
        runtime.log().ClearSinks();
        storage.StartWithCurrentSave();
    }

    // Makes the object at the root first and then moves it under the parent. The runtime creates
    // it, and callers only get a reference.
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.transform().SetParent(&parent.transform());
        return object;
    }

    Contexts contexts;
    // The order of these members matters: the tween runner and frame timer are built from the
    // runtime, and the onboarding service from the storage and contexts, so those must come first.
    // Destruction runs the other way round.
    engine::Runtime runtime;
    engine::tween::TweenRunner tweens{runtime};
    FrameTimer frameTimer{runtime.time()};
    test::RecordingStorageService storage;
    OnboardingService onboarding{storage, &contexts};
};

void BM_TwentyImmediateStepsFromBeginToEnd(benchmark::State& state) {
    World w;
    engine::GameObject& root = w.runtime.CreateGameObject("Tutorial");
    // The root stays inactive while its steps and brain are put together, and is switched on only
    // after Init has handed the brain its services.
    root.SetActive(false);
    engine::GameObject& steps = w.Child(root, "Steps");
    for (int i = 0; i < 20; ++i)
        w.Child(steps, "Step" + std::to_string(i)).AddComponent<ImmediateStep>();
    auto& brain = root.AddComponent<TutorialBrain>();
    // Must match the end of the storage key that the loop resets, "osl.tutorial.Bench".
    brain.uniqueKey = "Bench";
    brain.stepsRoot = engine::Ref<engine::GameObject>(steps);
    brain.Init(w.storage, w.contexts, w.frameTimer);
    root.SetActive(true);
    for (auto _ : state) {
        // Clears the tutorial's stored flag so that each pass starts from the same state, whatever
        // the run before it left in storage.
        w.storage.SetBool("osl.tutorial.Bench", false);
        brain.BeginTutorial(nullptr);
        benchmark::DoNotOptimize(brain.IsRunning());
        // The run's event entities, swept as the fixed step would.
        for (GameEntity* entity : w.contexts.game().GetGroup(GameMatcher::TutorialStarted()).GetEntities())
            entity->Destroy();
        // Both sweeps run inside the timed loop, so their cost is part of the result. Without them
        // the event entities of earlier passes would pile up and the two groups would keep
        // growing.
        for (GameEntity* entity : w.contexts.game().GetGroup(GameMatcher::TutorialCompleted()).GetEntities())
            entity->Destroy();
    }
}
BENCHMARK(BM_TwentyImmediateStepsFromBeginToEnd);

// The first level's tutorial as the core scene holds it, waiting for its
// trigger; `withTutorial` 0 measures the same engine without it.
void BM_IdleFrameOfTheFirstTutorial(benchmark::State& state) {
    World w;
    // With argument 0 nothing is built here, so the difference between the two results is the cost
    // of the idle tutorial.
    if (state.range(0) != 0) {
        engine::GameObject& root = w.runtime.CreateGameObject("RandomUnitButtonTutorial");
        root.SetActive(false);
        engine::GameObject& steps = w.Child(root, "Steps");
        engine::GameObject& ui = w.Child(root, "Ui");
        engine::GameObject& spotlight = w.Child(ui, "Spotlight");
        auto& group = spotlight.AddComponent<engine::CanvasGroup>();
        auto& widget = spotlight.AddComponent<UnmaskTutorialTargetWidget>();
        widget.Init(w.contexts, w.onboarding);
        w.Child(spotlight, "Overlay").AddComponent<engine::CutoutMask>();
        // The Show and Hide steps point at the same canvas group, the one on the spotlight.
        w.Child(steps, "Show").AddComponent<ShowUITutorialAction>().ui =
            engine::Ref<engine::CanvasGroup>(group);
        w.Child(steps, "Click")
            .AddComponent<WaitForButtonClickedTutorialAction>()
            .Init(w.onboarding, w.frameTimer);
        w.Child(steps, "Hide").AddComponent<HideUITutorialAction>().ui =
            engine::Ref<engine::CanvasGroup>(group);
        w.Child(steps, "Wait").AddComponent<WaitTutorialAction>();
        w.Child(steps, "Input").AddComponent<WaitForAnyInputTutorialAction>();
        auto& brain = root.AddComponent<TutorialBrain>();
        brain.stepsRoot = engine::Ref<engine::GameObject>(steps);
        brain.uiRoot = engine::Ref<engine::GameObject>(ui);
        brain.Init(w.storage, w.contexts, w.frameTimer);
        // Added after the brain has its roots and services, and while the root is still inactive,
        // so the whole tutorial comes alive at once with SetActive.
        root.AddComponent<ProgressionTutorialTrigger>().Init(w.contexts);
        root.SetActive(true);
    }
    // Three untimed frames let the work that follows activation pass, so that the loop measures
    // frames that are already idle.
    for (int i = 0; i < 3; ++i)
        w.runtime.Step(1.0f / 60.0f);
    for (auto _ : state)
        w.runtime.Step(1.0f / 60.0f);
}
BENCHMARK(BM_IdleFrameOfTheFirstTutorial)->Arg(0)->Arg(1);

} // namespace
} // namespace Ostrel
