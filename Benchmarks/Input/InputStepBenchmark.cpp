// The touch detection's input step: the engine's input point, the detector's
// input update and the detection systems, with 10 touch entities of which 2
// fingers are down and moving. Every heap allocation is counted, to show that
// the step allocates nothing once warm.
#include "Benchmarks/Support/AllocationCounter.h"
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PointerEventRelay.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Render/DebugDraw.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameTypes.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Features/Input/Systems/InputDetectionSystem.h"
#include "Sources/Features/Input/Systems/InputInitializeSystem.h"
#include "Sources/Features/Input/Systems/InputResetSystem.h"
#include "Sources/Features/Input/Views/CoreInputDetector.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Ostrel;

constexpr int kTouches = 10;
constexpr int kDown = 2;
constexpr float kFrame = 1.0f / 60.0f;

// The content's input configuration, the headless screen and the input list.
class InputStep {
public:
    InputStep() {
        container->Bind<engine::Runtime>().FromInstance(runtime);
        container->Bind<Contexts>().FromInstance(contexts);
        container->Bind<InputConfig>().FromInstance(config);
        container->Bind<FrameTimer>().FromInstance(frameTimer);
        container->Bind<UpdateService>().FromInstance(updateService);
        container->Bind<engine::Screen>().FromInstance(screen);
        container->Bind<engine::Input>().FromInstance(input);
        container->Bind<engine::DebugDraw>().FromInstance(debugDraw);
        container->Build();
        list.Add(std::make_unique<InputInitializeSystem>(contexts));
        list.Add(std::make_unique<InputDetectionSystem>(contexts));
        list.InjectSelfAndChildren(*container);
        list.Initialize();
        container->Inject(reset);
        detector = &runtime.CreateGameObject("CoreInputDetector").AddComponent<CoreInputDetector>();
        container->Inject(*detector);
        relay.SetTarget(detector);
        frameTimer.Start();

        // Ten fingers land and lift once, so that ten touch entities exist;
        // then two go down and stay.
        for (int finger = 0; finger < kTouches; ++finger)
            device->TouchDown(finger, Position(finger, 0));
        Frame(true);
        for (int finger = 0; finger < kTouches; ++finger)
            device->TouchUp(finger);
        Frame(true);
        Frame(true);
        for (int finger = 0; finger < kDown; ++finger)
            device->TouchDown(finger, Position(finger, 0));
        for (int i = 1; i <= 20; ++i)
            MoveAndFrame(i, true);
    }
    ~InputStep() { runtime.DestroyImmediate(detector->gameObject()); }

    static glm::vec2 Position(int finger, int frame) {
        return {100.0f + 90.0f * static_cast<float>(finger) + static_cast<float>(frame % 50), 500.0f};
    }

    // The input point, the detector's update and the list; with `reset`, the
    // fixed step's input reset too.
    void Frame(bool withReset) {
        input.ApplyFrame();
        relay.Relay();
        frameTimer.Update(kFrame);
        updateService.InvokeInputUpdate(kFrame);
        list.Execute();
        list.Cleanup();
        if (withReset)
            reset.Execute();
    }
    void MoveAndFrame(int frame, bool withReset) {
        for (int finger = 0; finger < kDown; ++finger)
            device->TouchMove(finger, Position(finger, frame));
        Frame(withReset);
    }

    engine::Runtime runtime;
    Contexts contexts;
    GameTypes types;
    engine::AssetDatabase assets{OSTREL_CONTENT_DIR, types.assets};
    InputConfig& config = assets.Load<InputConfig>("Configs/InputConfig");
    engine::Screen screen{1080, 1920, 420.0f};
    std::shared_ptr<engine::VirtualInputDevice> device = std::make_shared<engine::VirtualInputDevice>();
    engine::Input input{runtime, device};
    engine::DebugDraw debugDraw{runtime};
    engine::PointerEventRelay relay{runtime, input};
    FrameTimer frameTimer{runtime.time()};
    UpdateService updateService;
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("Benchmark");
    InjectableFeature list{"InputStepSystems"};
    InputResetSystem reset{contexts};
    CoreInputDetector* detector = nullptr;
};

void RunInputStep(benchmark::State& state, bool withReset) {
    InputStep step;
    int frame = 100;
    const long long before = benchmark_support::AllocationCount();
    for (auto _ : state)
        step.MoveAndFrame(++frame, withReset);
    state.counters["allocations_per_step"] =
        benchmark::Counter(static_cast<double>(benchmark_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    InputContext& input = step.contexts.input();
    state.counters["touch_entities"] = static_cast<double>(input.GetGroup(InputMatcher::TouchId()).count());
    state.counters["active_touches"] = static_cast<double>(input.GetGroup(InputMatcher::Active()).count());
}

// The input step alone: Pressed, Drag and the joystick grow frame by frame.
void BM_InputStepTwoOfTenTouches(benchmark::State& state) {
    RunInputStep(state, false);
}
BENCHMARK(BM_InputStepTwoOfTenTouches)->Unit(benchmark::kMicrosecond);

// With the fixed step's reset after it, as in a frame with one fixed step.
void BM_InputStepAndResetTwoOfTenTouches(benchmark::State& state) {
    RunInputStep(state, true);
}
BENCHMARK(BM_InputStepAndResetTwoOfTenTouches)->Unit(benchmark::kMicrosecond);

} // namespace
