#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"

#include <optional>
#include <string>
#include <vector>

class Contexts;
class UiEntity;

namespace Ostrel {

// Owns the one ui entity of a user-interface element and of the children
// below it, down to the next child with a bridge of its own. Creates it when
// the object first starts active, hands it to every processor of the
// hierarchy, runs their post-creation calls late in the same frame and
// destroys the entity with the object.
class UiObjectEntity : public engine::Cloneable<UiObjectEntity, engine::Behaviour>,
                       public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "UiObjectEntity";

    UiObjectEntity() = default;
    // A copy has no entity and no processor list yet.
    UiObjectEntity(const UiObjectEntity& other);
    UiObjectEntity& operator=(const UiObjectEntity&) = delete;
    ~UiObjectEntity() override;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts);

    // Start and the post-creation pass run before those of ordinary scripts.
    int ExecutionOrder() const override { return engine::kExecutionOrderEarly; }

    // The bound entity: null before creation, after destruction and once
    // something else (a context reset) destroyed it.
    UiEntity* entity() const;
    bool IsCreated() const { return entity() != nullptr; }
    const std::string& entityIdText() const { return _entityID; }

    void CreateEntity();
    void DestroyEntity();
    void StartPooled() { CreateEntity(); }
    void DestroyPooled() { DestroyEntity(); }
    // Finds processors attached below `t` after the entity exists and calls
    // the new ones at once.
    void UpdateInterfacesWithTransform(engine::Transform& t) { GetInterfacesFromTransform(t, true); }

    void GetInterfaces();
    void AddDefaultComponents();
    void GetInterfacesFromTransform(engine::Transform& t, bool callEventsImmediate);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Processors are components of the hierarchy, held weakly.
    template <typename I>
    struct Processor {
        engine::Ref<I> ref;
        I* Get() const { return ref.Get(); }
    };
    template <typename I>
    static bool Holds(const std::vector<Processor<I>>& list, const I& processor);

    Contexts* _contexts = nullptr;
    UiEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
    std::string _entityID;
    std::optional<std::vector<Processor<IUiObjectEntity>>> _entityInterfaces;
    std::optional<std::vector<Processor<IUiPostObjectEntityCreation>>> _postCreationInterfaces;
    bool _callPostUpdate = false;
};

} // namespace Ostrel
