// The physics feature inside the real frame loop: a game controller running
// small fixed and variable lists around it (interpolation, kinematic sync,
// ids, the physics group), objects bridged to entities with the real
// processors, and recording consumers of trigger events in both lists.
#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/RigidBody.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/GameController.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"
#include "Sources/Features/Physics/Systems/Abstract/TriggerReactiveSystem.h"
#include "Sources/Features/Physics/Systems/NotSimulatedBodySyncSystem.h"
#include "Sources/Features/Physics/Systems/PhysicsSystem.h"
#include "Sources/Features/Physics/Systems/RigidbodyInterpolationCompleteSystem.h"
#include "Sources/Features/Physics/Systems/RigidbodyInterpolationSystem.h"
#include "Sources/Features/Physics/Views/CollisionEventsDetector.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntityInstaller.h"
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ostrel::Testing {

// One trigger event as a consumer saw it.
struct SeenEvent {
    std::string list; // "fixed" or "variable"
    int frame = 0;    // FrameTimer frame count
    int step = 0;     // FrameTimer simulation step count
    CollisionEventType type = CollisionEventType::Enter;
    int inputEntity = -1; // creation index of the event entity
};

// Takes every trigger event of one type and writes it down.
class RecordingTriggerSystem final : public TriggerReactiveSystem {
public:
    RecordingTriggerSystem(Contexts& contexts, CollisionEventType type, std::string list,
                           const FrameTimer& timer, std::vector<SeenEvent>& seen)
        : TriggerReactiveSystem(contexts, type)
        , list_(std::move(list))
        , timer_(timer)
        , seen_(seen) {}
    using TriggerReactiveSystem::Execute;

protected:
    bool FilterDetectorEntity(GameEntity& /*entity*/) override { return true; }
    bool FilterTriggerEntity(GameEntity& /*entity*/) override { return true; }
    void Execute(InputEntity& event, GameEntity& /*detector*/, GameEntity& /*trigger*/) override {
        seen_.push_back({list_, timer_.FrameCount(), timer_.SimulationStepCount(), event.trigger().eventType,
                         event.creationIndex()});
    }

private:
    std::string list_;
    const FrameTimer& timer_;
    std::vector<SeenEvent>& seen_;
};

// Runs a callback as a system, where the test puts it in a list.
class CallbackSystem final : public ecs::IExecuteSystem {
public:
    explicit CallbackSystem(std::function<void()>& callback)
        : callback_(callback) {}
    void Execute() override {
        if (callback_)
            callback_();
    }

private:
    std::function<void()>& callback_;
};

class PhysicsLoop {
public:
    PhysicsLoop() {
        runtime.log().AddSink(logSink);
        runtime.time().SetFixedDeltaTime(0.02f);
        container->Bind<Contexts>().FromInstance(contexts);
        container->Bind<engine::Runtime>().FromInstance(runtime);
        container->Bind<FrameTimer>().FromInstance(frameTimer);
        container->Bind<UpdateService>().FromInstance(updateService);
        container->Install<SceneObjectEntityInstaller>();
        container->Build();
        processors = &container->Resolve<EntityProcessorService>();

        fixed.Add(std::make_unique<RigidbodyInterpolationCompleteSystem>(contexts));
        fixed.Add(std::make_unique<NotSimulatedBodySyncSystem>(contexts));
        fixed.Add(std::make_unique<EntityIdAssignSystem>(contexts));
        fixed.Add(std::make_unique<CallbackSystem>(beforePhysics));
        fixed.Add(std::make_unique<RecordingTriggerSystem>(contexts, CollisionEventType::Enter, "before",
                                                           frameTimer, seen));
        fixed.Add(std::make_unique<PhysicsSystem>(contexts));
        fixed.Add(std::make_unique<RecordingTriggerSystem>(contexts, CollisionEventType::Enter, "fixed",
                                                           frameTimer, seen));
        fixed.Add(std::make_unique<RecordingTriggerSystem>(contexts, CollisionEventType::Exit, "fixed",
                                                           frameTimer, seen));
        fixed.Add(std::make_unique<CallbackSystem>(afterPhysics));
        variable.Add(std::make_unique<RecordingTriggerSystem>(contexts, CollisionEventType::Enter, "variable",
                                                              frameTimer, seen));
        variable.Add(std::make_unique<RigidbodyInterpolationSystem>(contexts));

        controller = &runtime.CreateGameObject("GameController").AddComponent<GameController>();
        controller->Init(input, fixed, variable, frameTimer, *container, contextService, updateService);
    }
    ~PhysicsLoop() {
        // Objects, their entities and their listeners go before the lists and services.
        runtime.DestroyImmediate(controller->gameObject());
        for (engine::GameObject* object : made)
            if (engine::Ref<engine::GameObject>(object))
                runtime.DestroyImmediate(*object);
    }

    // An active object bridged to an entity with the named plain processors.
    engine::GameObject& Bridged(const std::string& name, const glm::vec3& position,
                                std::vector<std::string> processorNames) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        made.push_back(&object);
        object.transform().SetPosition(position);
        auto& goe = object.AddComponent<SceneObjectEntity>();
        goe.componentProcessors = std::move(processorNames);
        goe.Init(contexts, *processors);
        return object;
    }

    GameEntity* EntityOf(engine::GameObject& object) {
        return object.GetComponent<SceneObjectEntity>()->entity();
    }

    // A kinematic, NotSimulated ship with a box collider and a detector.
    engine::GameObject& Ship(const glm::vec3& position) {
        engine::GameObject& ship = Bridged(
            "Ship", position, {"AddRigidBodyComponent", "AddNotSimulatedComponent", "AddColliderComponent"});
        ship.AddComponent<engine::RigidBody>().isKinematic = true;
        ship.AddComponent<engine::BoxCollider>();
        ship.AddComponent<CollisionEventsDetector>();
        return ship;
    }

    // A standing trigger slab across the z axis.
    engine::GameObject& Gate(const std::string& name, float z) {
        engine::GameObject& gate = Bridged(name, {0.0f, 0.0f, z}, {"AddColliderComponent"});
        auto& box = gate.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {10.0f, 10.0f, 0.5f};
        return gate;
    }

    void Frame(float dt = 0.02f) { runtime.Step(dt); }
    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }

    int LiveTriggerEvents() {
        int count = 0;
        for (InputEntity* entity : contexts.input().GetEntities())
            count += entity->hasTrigger() ? 1 : 0;
        return count;
    }

    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    // Outlives the engine, whose last objects may still take their listeners back.
    UpdateService updateService;
    engine::Runtime runtime;
    FrameTimer frameTimer{runtime.time()};
    ContextService contextService{runtime.log()};
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("core");
    EntityProcessorService* processors = nullptr;
    std::vector<SeenEvent> seen;
    std::function<void()> beforePhysics;
    std::function<void()> afterPhysics;
    InjectableFeature input{"InputStepSystems"};
    InjectableFeature fixed{"FixedStepSystems"};
    InjectableFeature variable{"VariableStepSystems"};
    GameController* controller = nullptr;
    std::vector<engine::GameObject*> made;
};

} // namespace Ostrel::Testing
