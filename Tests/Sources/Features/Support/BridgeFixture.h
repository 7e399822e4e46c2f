// A world for tests of the scene-object bridge and the pools: one engine
// instance, one entity root with ids, a container that injects spawned objects,
// and processors that record what they were told.
#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"
#include "Sources/Features/ObjectPool/IPoolable.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostrel::Testing {

// The calls every processor of one test makes, in order: "+name" on creation, "-name" on destruction.
using CallLog = std::vector<std::string>;

class RecordingProcessor : public engine::Cloneable<RecordingProcessor, engine::Behaviour>,
                           public ISceneObjectEntity {
public:
    RecordingProcessor(std::string name, std::shared_ptr<CallLog> log)
        : name_(std::move(name))
        , log_(std::move(log)) {}
    void OnEntityCreated(Contexts&, SceneObjectEntity& goe) override {
        log_->push_back("+" + name_);
        seenEntity = goe.entity();
    }
    void OnEntityDestroyed(Contexts&, SceneObjectEntity& goe) override {
        log_->push_back("-" + name_);
        seenEntityAtDestroy = goe.entity();
    }
    GameEntity* seenEntity = nullptr;
    GameEntity* seenEntityAtDestroy = nullptr;

private:
    std::string name_;
    std::shared_ptr<CallLog> log_;
};

class PlainRecordingProcessor final : public ISceneObjectEntity {
public:
    PlainRecordingProcessor(std::string name, std::shared_ptr<CallLog> log)
        : name_(std::move(name))
        , log_(std::move(log)) {}
    void OnEntityCreated(Contexts&, SceneObjectEntity&) override { log_->push_back("+" + name_); }
    void OnEntityDestroyed(Contexts&, SceneObjectEntity&) override { log_->push_back("-" + name_); }

private:
    std::string name_;
    std::shared_ptr<CallLog> log_;
};

class RecordingPoolable final : public engine::Cloneable<RecordingPoolable, engine::Behaviour>,
                                public IPoolable {
public:
    void OnRecycle() override { ++recycles; }
    void OnDestroy() override { ++returns; }
    int recycles = 0;
    int returns = 0;
};

// A fixture whose objects carry tweens lists this base before BridgeWorld:
// tweens bound to objects are killed as the engine ends them, so the manager
// has to outlive the engine.
struct TweensOutliveTheEngine {
    engine::tween::TweenManager tweens;
};

class BridgeWorld {
public:
    BridgeWorld() {
        assign.Initialize();
        plainA = std::make_shared<PlainRecordingProcessor>("PlainA", calls);
        plainB = std::make_shared<PlainRecordingProcessor>("PlainB", calls);
        service = std::make_shared<EntityProcessorService>(
            std::vector<EntityProcessorService::NamedProcessor>{{"PlainA", plainA}, {"PlainB", plainB}});
        container->Bind<Contexts>().FromInstance(contexts);
        container->Bind<EntityProcessorService>().FromInstance(service);
        container->Bind<engine::Runtime>().FromInstance(runtime);
        container->Build();
    }

    // An object with a bridge, injected by hand the way a scene's container does.
    SceneObjectEntity& AddBridge(engine::GameObject& object, std::vector<std::string> plain = {}) {
        auto& goe = object.AddComponent<SceneObjectEntity>();
        goe.componentProcessors = std::move(plain);
        goe.Init(contexts, *service);
        return goe;
    }

    RecordingProcessor& AddProcessor(engine::GameObject& object, const std::string& name) {
        return object.AddComponent<RecordingProcessor>(name, calls);
    }

    // The entity world and the processors outlive the engine, whose teardown
    // ends the entities of its objects.
    Contexts contexts;
    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    std::shared_ptr<PlainRecordingProcessor> plainA, plainB;
    std::shared_ptr<EntityProcessorService> service;
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("Test");
    engine::Runtime runtime;
    EntityIdAssignSystem assign{contexts};
};

} // namespace Ostrel::Testing
