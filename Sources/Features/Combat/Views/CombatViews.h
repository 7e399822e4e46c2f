// Views of an entity's combat values: its health bar and its range ring.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Generated/Events/Interfaces/IHealthListener.h"
#include "Sources/Generated/Events/Interfaces/IRangeListener.h"

namespace engine {
template <typename T>
class FieldTable;
class Image;
class TextLabel;
class GameObject;
} // namespace engine

namespace Ostrel {

// Fills its bar with health over maximum health and writes the health in
// digits. It reads MaxHealth, so on an object it stands after the processor
// that adds it.
class HealthBar final : public engine::Cloneable<HealthBar, engine::Behaviour>,
                        public ISceneObjectEntity,
                        public IHealthListener {
public:
    HealthBar() = default;
    // A copy takes the editor data; registrations stay with the original.
    HealthBar(const HealthBar& other)
        : Cloneable(other)
        , IHealthListener(other)
        , hpBar(other.hpBar)
        , text(other.text) {}
    HealthBar& operator=(const HealthBar&) = delete;

    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::TextLabel> text;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
    void OnHealth(GameEntity* entity, int value) override;

    static void DescribeFields(engine::FieldTable<HealthBar>& fields);
};

// Scales a ring to the entity's range: the view to m x r and the mask inside
// it to m x r - t, so the ring between them is t wide.
class RangeBehaviour final : public engine::Cloneable<RangeBehaviour, engine::Behaviour>,
                             public ISceneObjectEntity,
                             public IRangeListener {
public:
    RangeBehaviour() = default;
    RangeBehaviour(const RangeBehaviour& other)
        : Cloneable(other)
        , IRangeListener(other)
        , view(other.view)
        , mask(other.mask)
        , scaleMultiplier(other.scaleMultiplier)
        , viewThickness(other.viewThickness) {}
    RangeBehaviour& operator=(const RangeBehaviour&) = delete;

    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::GameObject> mask;
    float scaleMultiplier = 1.0f;
    float viewThickness = 0.1f;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
    void OnRange(GameEntity* entity, float value) override;

    static void DescribeFields(engine::FieldTable<RangeBehaviour>& fields);
};

} // namespace Ostrel
