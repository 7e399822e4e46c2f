#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"
#include "Sources/Features/Physics/Systems/NotSimulatedBodySyncSystem.h"
#include "Sources/Features/Physics/Systems/PhysicsSystem.h"
#include "Sources/Features/Physics/Systems/RigidbodyInterpolationCompleteSystem.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntityInstaller.h"
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kStep = 0.02f;
constexpr int kLayerCrates = 8;

// The benchmark level: a ground; 200 crates (dynamic boxes) resting on it in
// a 20 x 10 grid; 100 buoys (kinematic spheres) in a 10 x 10 grid above them,
// moved by their transforms every step, each swinging through one of 20
// standing trigger gates. With `bridged`, every body has its entity, as the
// game's scene objects do.
class BenchmarkLevel {
public:
    explicit BenchmarkLevel(bool bridged) {
        runtime.time().SetFixedDeltaTime(kStep);
        container->Bind<Contexts>().FromInstance(contexts);
        container->Bind<engine::Runtime>().FromInstance(runtime);
        container->Bind<FrameTimer>().FromInstance(frameTimer);
        container->Install<SceneObjectEntityInstaller>();
        container->Build();
        processors = &container->Resolve<EntityProcessorService>();
        assign.Initialize();
        frameTimer.Start();

        engine::GameObject& ground = runtime.CreateGameObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().size = {100.0f, 1.0f, 100.0f};
        for (int i = 0; i < 200; ++i) {
            const int column = i % 20;
            const int row = i / 20;
            engine::GameObject& crate = Make(
                "Crate",
                {-38.0f + 4.0f * static_cast<float>(column), 0.5f, -18.0f + 4.0f * static_cast<float>(row)},
                bridged, {"AddRigidBodyComponent", "AddColliderComponent", "AddInterpolatedComponent"});
            crate.SetLayer(kLayerCrates);
            crate.AddComponent<engine::BoxCollider>();
            crate.AddComponent<engine::RigidBody>();
        }
        for (int i = 0; i < 100; ++i) {
            const int column = i % 10;
            const int row = i / 10;
            const glm::vec3 home{-36.0f + 8.0f * static_cast<float>(column), 4.0f,
                                 -36.0f + 8.0f * static_cast<float>(row)};
            engine::GameObject& buoy =
                Make("Buoy", home, bridged,
                     {"AddRigidBodyComponent", "AddNotSimulatedComponent", "AddColliderComponent"});
            buoy.AddComponent<engine::SphereCollider>().radius = 0.5f;
            buoy.AddComponent<engine::RigidBody>().isKinematic = true;
            buoys.push_back(&buoy.transform());
            homes.push_back(home);
        }
        for (int i = 0; i < 20; ++i) {
            engine::GameObject& gate = runtime.CreateGameObject("Gate");
            gate.transform().SetPosition(homes[static_cast<std::size_t>(i) * 5] +
                                         glm::vec3(1.0f, 0.0f, 0.0f));
            auto& box = gate.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {0.5f, 3.0f, 3.0f};
        }
        runtime.Step(0.0f); // bridges start and make their entities
        // Without entities the crates come to rest and fall asleep here; with
        // them, the fixed step that is measured lets them settle first.
        if (!bridged) {
            for (int i = 0; i < kSettleSteps; ++i)
                world.Step(kStep);
        }
    }

    static constexpr int kSettleSteps = 300;

    engine::GameObject& Make(const char* name, const glm::vec3& position, bool bridged,
                             std::vector<std::string> processorNames) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.transform().SetPosition(position);
        if (bridged) {
            auto& goe = object.AddComponent<SceneObjectEntity>();
            goe.componentProcessors = std::move(processorNames);
            goe.Init(contexts, *processors);
        }
        return object;
    }

    // Every buoy swings 2 units along x and back, over 2 s.
    void MoveBuoys() {
        ++tick;
        const float offset = 2.0f * std::sin(static_cast<float>(tick) * kStep * 3.14159265f);
        for (std::size_t i = 0; i < buoys.size(); ++i)
            buoys[i]->SetPosition(homes[i] + glm::vec3(offset, 0.0f, 0.0f));
    }

    int AwakeCrates() {
        int awake = 0;
        for (engine::RigidBody* body : runtime.FindObjectsOfType<engine::RigidBody>())
            awake += !body->isKinematic && !body->IsSleeping() ? 1 : 0;
        return awake;
    }

    void WakeCrates() {
        for (engine::RigidBody* body : runtime.FindObjectsOfType<engine::RigidBody>()) {
            if (!body->isKinematic)
                body->WakeUp();
        }
    }

    // The entity world and the processors outlive the engine, whose teardown
    // ends the bridged entities.
    Contexts contexts;
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("Benchmark");
    EntityProcessorService* processors = nullptr;
    engine::Runtime runtime;
    FrameTimer frameTimer{runtime.time()};
    EntityIdAssignSystem assign{contexts};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(runtime);
    std::vector<engine::Transform*> buoys;
    std::vector<glm::vec3> homes;
    int tick = 0;
};

// The measured work, apart, so that an instruction count can be taken of it
// alone (valgrind --tool=callgrind --toggle-collect='*MeasuredStep*').
[[gnu::noinline]] void MeasuredStep(BenchmarkLevel& level) {
    level.MoveBuoys();
    level.world.Step(kStep);
}

// One world step: 100 kinematic bodies moved by their transforms, 200 dynamic
// ones asleep on the ground, 20 triggers.
void BM_WorldStepRestingCrates(benchmark::State& state) {
    BenchmarkLevel level(false);
    for (auto _ : state)
        MeasuredStep(level);
    state.counters["touching"] = static_cast<double>(level.world.touchingPairCount());
    state.counters["awake crates"] = level.AwakeCrates();
}
BENCHMARK(BM_WorldStepRestingCrates)->Unit(benchmark::kMicrosecond);

// The same step with every crate kept awake (woken before each step).
void BM_WorldStepAwakeCrates(benchmark::State& state) {
    BenchmarkLevel level(false);
    for (auto _ : state) {
        level.WakeCrates();
        MeasuredStep(level);
    }
}
BENCHMARK(BM_WorldStepAwakeCrates)->Unit(benchmark::kMicrosecond);

void RunFixedStep(BenchmarkLevel& level, InjectableFeature& fixed) {
    level.MoveBuoys();
    level.frameTimer.Update(kStep);
    level.frameTimer.Step();
    fixed.Execute();
    fixed.Cleanup();
}

[[gnu::noinline]] void MeasuredFixedStep(BenchmarkLevel& level, InjectableFeature& fixed) {
    RunFixedStep(level, fixed);
}

// The fixed step's physics systems over the same level with every body bridged:
// the interpolation reset, the kinematic sync and the physics group (which
// steps the world once).
void BM_FixedStepPhysicsSystems(benchmark::State& state) {
    BenchmarkLevel level(true);
    InjectableFeature fixed("FixedStepSystems");
    fixed.Add(std::make_unique<RigidbodyInterpolationCompleteSystem>(level.contexts));
    fixed.Add(std::make_unique<NotSimulatedBodySyncSystem>(level.contexts));
    fixed.Add(std::make_unique<PhysicsSystem>(level.contexts));
    fixed.InjectSelfAndChildren(*level.container);
    fixed.Initialize();
    for (int i = 0; i < BenchmarkLevel::kSettleSteps; ++i)
        RunFixedStep(level, fixed);
    for (auto _ : state)
        MeasuredFixedStep(level, fixed);
    state.counters["awake crates"] = level.AwakeCrates();
    fixed.TearDown();
}
BENCHMARK(BM_FixedStepPhysicsSystems)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] std::optional<engine::RaycastHit> MeasuredRaycast(const engine::PhysicsWorld& world,
                                                                    const glm::vec3& origin) {
    return world.Raycast(origin, {0.0f, -1.0f, 0.0f}, 50.0f, 1u << kLayerCrates);
}

// A downward ray onto the crates' layer, across the level, one start point
// after another.
void BM_RaycastNearestCrate(benchmark::State& state) {
    BenchmarkLevel level(false);
    int i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        const glm::vec3 origin{-38.0f + 4.0f * static_cast<float>(i % 20), 10.0f,
                               -18.0f + 4.0f * static_cast<float>((i / 20) % 10)};
        const auto hit = MeasuredRaycast(level.world, origin);
        hits += hit.has_value() ? 1u : 0u;
        benchmark::DoNotOptimize(hit);
        ++i;
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastNearestCrate)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ostrel
