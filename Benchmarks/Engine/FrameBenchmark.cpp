#include "Engine/Core/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Cloneable<Spinner, engine::Behaviour> {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += runtime().time().deltaTime(); }
};

class Ballast : public engine::Cloneable<Ballast> {
public:
    int weight = 3;
};

// One frame with 10,000 active objects, each with one updating behaviour.
void BM_FrameWithTenThousandBehaviours(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 10000; ++i)
        runtime.CreateGameObject("Object").AddComponent<Spinner>();
    runtime.Step(0.016f); // starts everything
    for (auto _ : state)
        runtime.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWithTenThousandBehaviours)->Unit(benchmark::kMicrosecond);

// Instantiate and destroy a template of 20 objects (a root and 19 parts, up to
// four children per parent), each with a behaviour and a plain component. The
// template is inactive; each copy is activated, so its behaviours wake.
void BM_InstantiateAndDestroyTwentyObjectTemplate(benchmark::State& state) {
    engine::Runtime runtime;
    auto& root = runtime.CreateGameObject("Template");
    std::vector<engine::GameObject*> parents{&root};
    for (int i = 1; i < 20; ++i) {
        auto& part = runtime.CreateGameObject("Part");
        part.transform().SetParent(&parents[static_cast<std::size_t>(i - 1) / 4]->transform(), false);
        parents.push_back(&part);
    }
    for (auto* part : parents) {
        part->AddComponent<Spinner>();
        part->AddComponent<Ballast>();
    }
    root.SetActive(false); // a template stays out of the frame
    root.transform().GetChild(0).gameObject().SetActive(true);
    std::size_t objects = 0;
    for (auto _ : state) {
        auto& copy = runtime.Instantiate(root);
        copy.SetActive(true);
        objects = runtime.objectCount();
        runtime.DestroyImmediate(copy);
    }
    benchmark::DoNotOptimize(objects);
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_InstantiateAndDestroyTwentyObjectTemplate)->Unit(benchmark::kMicrosecond);

} // namespace
