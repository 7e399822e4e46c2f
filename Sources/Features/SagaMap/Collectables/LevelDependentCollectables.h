// Collectable pictures assigned to chosen levels, and the 3D widget that shows
// one beside a level button.
#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"

#include <memory>
#include <vector>

class Contexts;

namespace engine {
class SpriteRenderer;
class Transform;
struct Sprite;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class CollectableType final : public engine::Asset {
public:
    engine::AssetRef<engine::Sprite> collectableImage;

    static void DescribeFields(engine::FieldTable<CollectableType>& fields);
};

struct LevelDependentCollectable {
    std::shared_ptr<CollectableType> collectable;
    int zoneNumber = 0;
    int levelNumber = 0;

    static void DescribeFields(engine::FieldTable<LevelDependentCollectable>& fields);
};

class LevelDependentCollectablesConfig final : public engine::Asset {
public:
    // Left out of the data, the list is empty and every lookup finds nothing.
    std::vector<LevelDependentCollectable> levelDependentCollectables;

    // The first record of that zone and level, or none.
    const LevelDependentCollectable* GetCollectableForLevel(int zoneNumber, int levelNumber) const;
    // Every record of the zone, in list order.
    std::vector<LevelDependentCollectable> GetCollectableForZone(int zoneNumber) const;

    static void DescribeFields(engine::FieldTable<LevelDependentCollectablesConfig>& fields);
};

// Sits beside a level button on its free side (right when the button is right
// of the world's centre) and turns to face the main camera.
class CollectableWidget final : public engine::Cloneable<CollectableWidget, engine::Behaviour>,
                                public engine::IInjectable {
public:
    CollectableWidget() = default;
    CollectableWidget(const CollectableWidget& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , collectableImage(other.collectableImage)
        , collectableBackground(other.collectableBackground)
        , distanceFromButtonCenter(other.distanceFromButtonCenter) {}
    CollectableWidget& operator=(const CollectableWidget&) = delete;

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts) { _contexts = &contexts; }
    void SetupWidget(const CollectableType& config);
    void SetupPosition(const engine::Transform& buttonPosition, Contexts& contexts);
    // Turns the widget to the main camera, the world's forward axis as its up.
    void FaceCamera();
    const engine::Sprite* shownImage() const { return _shownImage; }
    bool freeSideIsRight() const { return _freeSideIsRight; }
    void RemapReferences(const engine::CloneMap& map) override;
    static void DescribeFields(engine::FieldTable<CollectableWidget>& fields);

    engine::Ref<engine::SpriteRenderer> collectableImage;
    engine::Ref<engine::SpriteRenderer> collectableBackground;
    float distanceFromButtonCenter = 2.0f;

protected:
    void LateUpdate() override { FaceCamera(); }

private:
    Contexts* _contexts = nullptr;
    const engine::Sprite* _shownImage = nullptr;
    engine::Ref<engine::Transform> _cameraTransform;
    bool _freeSideIsRight = false;
};

} // namespace Ostrel
