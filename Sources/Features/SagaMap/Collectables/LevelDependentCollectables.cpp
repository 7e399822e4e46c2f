/*
 * Looks up collectable records by zone and level, and places a widget beside a level button. The
 * config answers lookups by scanning its list. The widget stores the sprite in SetupWidget, picks
 * its side in SetupPosition, and then turns to the camera in each LateUpdate. The camera transform
 * is cached once found, by whichever of SetupPosition and FaceCamera finds it first.
 */
#include "Sources/Features/SagaMap/Collectables/LevelDependentCollectables.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/Sprite.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

void CollectableType::DescribeFields(engine::FieldTable<CollectableType>& fields) {
    fields.Add("collectableImage", &CollectableType::collectableImage);
}

void LevelDependentCollectable::DescribeFields(engine::FieldTable<LevelDependentCollectable>& fields) {
    fields.Add("collectable", &LevelDependentCollectable::collectable);
    fields.Add("zoneNumber", &LevelDependentCollectable::zoneNumber);
    fields.Add("levelNumber", &LevelDependentCollectable::levelNumber);
}

void LevelDependentCollectablesConfig::DescribeFields(
    engine::FieldTable<LevelDependentCollectablesConfig>& fields) {
    fields.Add("levelDependentCollectables", &LevelDependentCollectablesConfig::levelDependentCollectables);
}

// The result points into levelDependentCollectables, so it holds only until that list changes or
// the config is destroyed.
const LevelDependentCollectable*
LevelDependentCollectablesConfig::GetCollectableForLevel(int zoneNumber, int levelNumber) const {
    for (const LevelDependentCollectable& record : levelDependentCollectables)
        if (record.zoneNumber == zoneNumber && record.levelNumber == levelNumber)
            return &record;
    return nullptr;
}

// Returns copies, so the result outlives changes to the list, though each copy shares its
// CollectableType with the original record.
std::vector<LevelDependentCollectable>
LevelDependentCollectablesConfig::GetCollectableForZone(int zoneNumber) const {
    std::vector<LevelDependentCollectable> found;
    for (const LevelDependentCollectable& record : levelDependentCollectables)
        if (record.zoneNumber == zoneNumber)
            found.push_back(record);
    return found;
}

void CollectableWidget::DescribeFields(engine::FieldTable<CollectableWidget>& fields) {
    fields.Add("collectableImage", &CollectableWidget::collectableImage);
    fields.Add("collectableBackground", &CollectableWidget::collectableBackground);
    fields.Add("distanceFromButtonCenter", &CollectableWidget::distanceFromButtonCenter);
}

// The copy constructor takes both references as they are, so a clone starts out naming its
// source's renderers until they are remapped here.
void CollectableWidget::RemapReferences(const engine::CloneMap& map) {
    collectableImage = map.Remap(collectableImage);
    collectableBackground = map.Remap(collectableBackground);
}

void CollectableWidget::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void CollectableWidget::SetupWidget(const CollectableType& config) {
    // A plain pointer without ownership: the sprite has to be kept alive elsewhere while
    // shownImage() is in use.
    _shownImage = config.collectableImage.get();
}

void CollectableWidget::SetupPosition(const engine::Transform& buttonPosition, Contexts& contexts) {
    // Sets the same field as Init, so FaceCamera can look for the camera even if Inject has not
    // run.
    _contexts = &contexts;
    if (!_cameraTransform && contexts.meta().hasMainCamera())
        _cameraTransform = contexts.meta().mainCamera().transform;
    // With the default distance of 2, a button at x = 3 puts the background at local x = 2,
    // flipped; one at x = -3 puts it at -2, unflipped. A button at exactly 0 counts as left.
    _freeSideIsRight = buttonPosition.position().x > 0.0f;
    if (engine::SpriteRenderer* background = collectableBackground.Get()) {
        const float side = _freeSideIsRight ? distanceFromButtonCenter : -distanceFromButtonCenter;
        background->transform().SetLocalPosition({side, 0.0f, 0.0f});
        background->flipX = _freeSideIsRight;
    }
    if (engine::SpriteRenderer* image = collectableImage.Get())
        image->flipX = true;
}

void CollectableWidget::FaceCamera() {
    // The main camera may appear after SetupPosition, so the lookup is repeated until it succeeds;
    // without a camera the widget keeps its rotation.
    if (!_cameraTransform && _contexts != nullptr && _contexts->meta().hasMainCamera())
        _cameraTransform = _contexts->meta().mainCamera().transform;
    if (const engine::Transform* camera = _cameraTransform.Get())
        transform().LookAt(*camera, glm::vec3(0.0f, 0.0f, 1.0f));
}

} // namespace Ostrel
