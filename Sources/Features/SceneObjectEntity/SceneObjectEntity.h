#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/ObjectPool/IPoolable.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

#include <optional>
#include <string>
#include <vector>

class Contexts;
class GameEntity;

namespace Ostrel {

class EntityProcessorService;

// Owns the one game entity of its object and of the children below it, down to
// the next child with a bridge of its own. Creates it when the object first
// starts active, when a pool hands the object out again, or at once for a new
// active copy of a template; destroys it when the object is destroyed or
// returned to its pool. Features attach their components through processors:
// components on the object and its children, then the plain processors named
// in componentProcessors.
class SceneObjectEntity : public engine::Cloneable<SceneObjectEntity, engine::Behaviour>,
                          public IPoolable,
                          public engine::IInjectable {
public:
    SceneObjectEntity() = default;
    // A copy keeps the editor data only; it has no entity and no processor list yet.
    SceneObjectEntity(const SceneObjectEntity& other);
    SceneObjectEntity& operator=(const SceneObjectEntity&) = delete;
    ~SceneObjectEntity() override;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, EntityProcessorService& service);

    // Before the scripts of ordinary components, so they find the entity in their start callback.
    int ExecutionOrder() const override { return engine::kExecutionOrderEarly; }

    void OnRecycle() override;
    // The engine's destruction of the object and the pool's return both end the entity.
    void OnDestroy() override;

    void CreateEntityImmediate() { CreateEntity(); }
    // Builds the processor list of an inactive new copy without creating an entity.
    void Prewarm();
    void UpdateInterfacesWithTransform(engine::Transform& t) { GetInterfacesFromTransform(t, true); }
    void GetInterfacesFromTransform(engine::Transform& t, bool callEventsImmediate);

    bool IsCreated() const { return entity() != nullptr; }
    // The bound entity, or null before its creation and after its destruction
    // (also when something else destroyed it, such as a reset of the game context).
    GameEntity* entity() const;
    const std::string& entityIdText() const { return _entityID; }
    static std::vector<std::string> GetProcessors();

    std::vector<std::string> componentProcessors;

    static void DescribeFields(engine::FieldTable<SceneObjectEntity>& fields) {
        fields.Add("componentProcessors", &SceneObjectEntity::componentProcessors);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    // A processor found on an object is held weakly; a plain one belongs to the service.
    struct Processor {
        engine::Ref<ISceneObjectEntity> component;
        ISceneObjectEntity* plain = nullptr;
        ISceneObjectEntity* Get() const { return plain != nullptr ? plain : component.Get(); }
    };

    void CreateEntity();
    void DestroyEntity();
    void CacheInterfaces();
    void CollectFromTransform(engine::Transform& t, std::vector<Processor>& into, bool callEventsImmediate);
    static bool Holds(const std::vector<Processor>& list, const ISceneObjectEntity& processor);
    void AddDefaultComponents();

    std::string _entityID;
    GameEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
    Contexts* _contexts = nullptr;
    EntityProcessorService* _service = nullptr;
    std::optional<std::vector<Processor>> _interfaces;
};

} // namespace Ostrel
