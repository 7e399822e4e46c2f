// Cost of a frame with 1,000 running animators: each tests its transitions
// every frame; a tenth of them change state each frame, with a behaviour on
// every state that sets a parameter on entering and leaving.
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Runtime.h"
#include "_OstrelCommon/Scripts/StateBehaviours/Util/StateBehaviours.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

// Go leads round a ring, Idle to Walk to Run and back to Idle, so a triggered animator has a next
// state to enter wherever it stands. The fourth transition names no source state and needs two
// conditions at once; nothing here sets Tired.
std::unique_ptr<AnimatorController> MakeController() {
    auto controller = std::make_unique<AnimatorController>();
    controller->parameters = {{"Go", AnimatorParameterType::Trigger},
                              {"Speed", AnimatorParameterType::Float},
                              {"Mood", AnimatorParameterType::Int},
                              {"Tired", AnimatorParameterType::Bool}};
    for (const char* name : {"Idle", "Walk", "Run"}) {
        AnimatorState state{name, Animator::StringToHash(name), {}};
        Ostrel::Common::StateBehaviours::SetInt enter;
        enter.propertyName = "Mood";
        enter.value = 1;
        state.behaviours.push_back(std::make_unique<Ostrel::Common::StateBehaviours::SetInt>(enter));
        // The state is moved so that its behaviours go with it into the controller.
        controller->states.push_back(std::move(state));
    }
    controller->transitions = {
        {"Idle", "Walk", {{"Go", AnimatorConditionMode::If}}},
        {"Walk", "Run", {{"Go", AnimatorConditionMode::If}}},
        {"Run", "Idle", {{"Go", AnimatorConditionMode::If}}},
        {"", "Idle", {{"Tired", AnimatorConditionMode::If}, {"Speed", AnimatorConditionMode::Less, 0.1f}}},
    };
    return controller;
}

void BM_FrameWith1000Animators(benchmark::State& state) {
    Runtime runtime;
    const auto controller = MakeController();
    std::vector<Animator*> animators;
    for (int i = 0; i < 1000; ++i) {
        Animator& animator = runtime.CreateGameObject("Animated").AddComponent<Animator>();
        animator.controller = AssetRef<AnimatorController>(controller.get());
        animators.push_back(&animator);
    }
    // One frame runs before the timing, which keeps first-frame work out of the result.
    runtime.Step(1.0f / 60.0f);
    std::size_t next = 0;
    for (auto _ : state) {
        // Triggers a sliding window of 100 animators. The first pass takes 0 to 99, the tenth 900
        // to 999, and the eleventh starts at 0 again, so an animator gets Go once in ten frames.
        for (int i = 0; i < 100; ++i) {
            animators[next]->SetTrigger("Go");
            next = (next + 1) % animators.size();
        }
        runtime.Step(1.0f / 60.0f);
    }
    state.counters["animators"] = static_cast<double>(animators.size());
}
BENCHMARK(BM_FrameWith1000Animators)->Unit(benchmark::kMicrosecond);

// The same engine frame without animators, to tell the animators' share.
void BM_FrameWith1000PlainObjects(benchmark::State& state) {
    // Object count, warm-up step and frame length match the animator benchmark; subtracting this
    // time from that one is only fair while they stay equal.
    Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        runtime.CreateGameObject("Plain");
    }
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWith1000PlainObjects)->Unit(benchmark::kMicrosecond);

} // namespace
