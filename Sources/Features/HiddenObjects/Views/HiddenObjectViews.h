// The scene side of a hidden object: its configuration on its entity, and its
// disappearance with an effect once it is found.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/HiddenObjects/HiddenObjectTypes.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyFoundListener.h"

#include <memory>
#include <string>

namespace engine {
class SceneManager;
}

namespace Ostrel {

class GameplayObjectPoolService;

// Carries a hidden object's configuration from the scene to its entity. It acts once, at entity
// creation, and does nothing if the scene object has no entity; changing the field later does not
// update the entity.
class AddHiddenObjectComponent final : public engine::Cloneable<AddHiddenObjectComponent, engine::Behaviour>,
                                       public ISceneObjectEntity {
public:
    AddHiddenObjectComponent() = default;
    // Clones share one configuration through the shared pointer, so a change made through one
    // shows in all.
    AddHiddenObjectComponent(const AddHiddenObjectComponent& other)
        : Cloneable(other)
        , type(other.type) {}

    std::shared_ptr<HiddenObjectConfig> type;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}

    static void DescribeFields(engine::FieldTable<AddHiddenObjectComponent>& fields) {
        fields.Add("type", &AddHiddenObjectComponent::type);
    }
};

// Hides its object when its own entity is found and leaves its effect where it stood.
class HiddenObjectView final : public engine::Cloneable<HiddenObjectView, engine::Behaviour>,
                               public ISceneObjectEntity,
                               public IAnyFoundListener,
                               public engine::IInjectable {
public:
    HiddenObjectView() = default;
    // Only the effect id is copied. The services and the tracked entity start out unset, so a
    // clone needs its own injection and its own entity event before it can react.
    HiddenObjectView(const HiddenObjectView& other)
        : Cloneable(other)
        , ISceneObjectEntity(other)
        , IAnyFoundListener(other)
        , engine::IInjectable(other)
        , onDestroyEffect(other.onDestroyEffect) {}

    // When empty, the object still disappears but leaves no effect.
    std::string onDestroyEffect;

    void Inject(engine::InjectContext& context) override;
    // Both services are kept as plain pointers and not owned, so they must outlive the view. The
    // templates may be null, which skips the effect.
    void Init(GameplayObjectPoolService& pool, engine::SceneManager* templates) {
        _pool = &pool;
        _templates = templates;
    }
    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnAnyFound(GameEntity* entity) override;

    static void DescribeFields(engine::FieldTable<HiddenObjectView>& fields) {
        fields.Add("onDestroyEffect", &HiddenObjectView::onDestroyEffect,
                   "template id of the effect left behind");
    }

private:
    GameplayObjectPoolService* _pool = nullptr;
    engine::SceneManager* _templates = nullptr;
    GameEntity* _entity = nullptr;
    // Taken together with the entity pointer at creation; it marks which life of a pooled entity
    // this view belongs to.
    int _creationIndex = -1;
};

} // namespace Ostrel
