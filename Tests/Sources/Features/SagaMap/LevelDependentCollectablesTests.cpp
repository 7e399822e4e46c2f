/*
 * Checks the lookup of collectables by zone and level, and the widget that shows one beside a
 * level button. The lookup tests share a list in which one level occurs twice, which separates a
 * first match from a full listing. The widget tests build the objects in a runtime and read back
 * the picture, the side, the flips and the facing. A widget is given its picture by SetupWidget
 * and its button and contexts by SetupPosition, and FaceCamera then turns it.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/Sprite.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SagaMap/Collectables/LevelDependentCollectables.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

class LevelDependentCollectablesTest : public ::testing::Test {
protected:
    LevelDependentCollectablesTest() {
        // Each record reads collectable, zone, level. Zone 0, level 2 is listed twice, first with
        // the chest and later with the gem, so the order of this list matters to the tests below.
        config_.levelDependentCollectables = {{chest_, 0, 2}, {gem_, 1, 0}, {gem_, 0, 2}, {gem_, 0, 5}};
    }

    std::shared_ptr<CollectableType> chest_ = std::make_shared<CollectableType>();
    std::shared_ptr<CollectableType> gem_ = std::make_shared<CollectableType>();
    LevelDependentCollectablesConfig config_;
};

TEST_F(LevelDependentCollectablesTest, ALevelFindsItsFirstRecordOrNone) {
    struct Case {
        int zone;
        int level;
        const CollectableType* expected;
    };
    // 0/2 has two matching records and must give the chest, which comes first. 1/2 finds nothing
    // although zone 1 and level 2 both occur, because they have to match in the same record.
    for (const Case& c : {Case{0, 2, chest_.get()}, Case{1, 0, gem_.get()}, Case{0, 5, gem_.get()},
                          Case{1, 2, nullptr}, Case{2, 0, nullptr}}) {
        // The result is a pointer that is null when no record matches, so it is tested before the
        // collectable is read.
        const LevelDependentCollectable* found = config_.GetCollectableForLevel(c.zone, c.level);
        EXPECT_EQ(found != nullptr ? found->collectable.get() : nullptr, c.expected)
            << c.zone << "/" << c.level;
    }
}

TEST_F(LevelDependentCollectablesTest, AZoneFindsEveryRecordInListOrder) {
    const std::vector<LevelDependentCollectable> zone0 = config_.GetCollectableForZone(0);
    // The zone lookup keeps both records of level 2, unlike the level lookup, and skips the zone 1
    // record that stands between them: the levels come out as 2, 2, 5.
    ASSERT_EQ(zone0.size(), 3u);
    EXPECT_EQ(zone0[0].collectable, chest_);
    EXPECT_EQ(zone0[1].levelNumber, 2);
    EXPECT_EQ(zone0[2].levelNumber, 5);
    EXPECT_TRUE(config_.GetCollectableForZone(3).empty());
}

TEST_F(LevelDependentCollectablesTest, AMissingListFindsNothing) {
    // A default config has no records; both lookups must cope with that, one by giving null and
    // the other an empty list.
    const LevelDependentCollectablesConfig empty;
    EXPECT_EQ(empty.GetCollectableForLevel(0, 2), nullptr);
    EXPECT_TRUE(empty.GetCollectableForZone(0).empty());
}

class CollectableWidgetTest : public ::testing::Test {
protected:
    // Makes a new widget on each call, so the cases of a loop do not see each other's flips and
    // positions. The two renderers are children of the widget, which makes their local positions
    // offsets from it, and both references are set before a test positions the widget.
    CollectableWidget& Widget() {
        engine::GameObject& object = runtime_.CreateGameObject("Collectable");
        auto& widget = object.AddComponent<CollectableWidget>();
        engine::GameObject& image = runtime_.CreateGameObject("Image");
        image.transform().SetParent(&object.transform());
        widget.collectableImage =
            engine::Ref<engine::SpriteRenderer>(image.AddComponent<engine::SpriteRenderer>());
        engine::GameObject& background = runtime_.CreateGameObject("Background");
        background.transform().SetParent(&object.transform());
        widget.collectableBackground =
            engine::Ref<engine::SpriteRenderer>(background.AddComponent<engine::SpriteRenderer>());
        // This distance is where the expected background x of 2 or -2 comes from.
        widget.distanceFromButtonCenter = 2.0f;
        return widget;
    }
    engine::Transform& Button(float x) {
        engine::GameObject& button = runtime_.CreateGameObject("LevelButton");
        button.transform().SetPosition({x, 0.0f, 4.0f});
        return button.transform();
    }

    Contexts contexts_;
    engine::Runtime runtime_;
};

TEST_F(CollectableWidgetTest, TheBackgroundGoesToTheFreeSideWhichFollowsTheButtonsX) {
    struct Case {
        float buttonX;
        bool right;
        float backgroundX;
    };
    // The side follows the sign of the button's x and not its size: 3 puts the background at +2
    // and -3 puts it at -2. An x of exactly 0 counts as left. The background's flip changes with
    // the side, while the image is flipped in all three cases.
    for (const Case& c : {Case{3.0f, true, 2.0f}, Case{-3.0f, false, -2.0f}, Case{0.0f, false, -2.0f}}) {
        CollectableWidget& widget = Widget();
        widget.SetupPosition(Button(c.buttonX), contexts_);
        EXPECT_EQ(widget.freeSideIsRight(), c.right) << c.buttonX;
        EXPECT_EQ(widget.collectableBackground.Get()->transform().localPosition(),
                  glm::vec3(c.backgroundX, 0, 0))
            << c.buttonX;
        EXPECT_EQ(widget.collectableBackground.Get()->flipX, c.right) << c.buttonX;
        EXPECT_TRUE(widget.collectableImage.Get()->flipX) << c.buttonX;
    }
}

TEST_F(CollectableWidgetTest, ShowsTheTypesPictureAndFacesTheMainCamera) {
    engine::Sprite chestImage;
    CollectableType chest;
    chest.collectableImage = engine::AssetRef<engine::Sprite>(&chestImage);
    CollectableWidget& widget = Widget();
    widget.SetupWidget(chest);
    // The comparison is by address, so the widget has to show this very sprite and not a copy.
    EXPECT_EQ(widget.shownImage(), &chestImage);

    engine::GameObject& camera = runtime_.CreateGameObject("MainCamera");
    camera.transform().SetPosition({0.0f, 10.0f, 0.0f});
    // The camera reference is left empty and just the transform is filled in, which is enough for
    // the widget to turn towards it.
    contexts_.meta().ReplaceMainCamera(engine::Ref<engine::Camera>(),
                                       engine::Ref<engine::Transform>(camera, &camera.transform()));
    widget.SetupPosition(Button(3.0f), contexts_);
    widget.FaceCamera();
    const engine::Transform& own = widget.transform();
    const glm::vec3 toCamera = glm::normalize(camera.transform().position() - own.position());
    // For two vectors of length 1 the dot product is the cosine of the angle between them, so a
    // value near 1 means that the widget's forward axis points at the camera.
    EXPECT_NEAR(glm::dot(own.forward(), toCamera), 1.0f, 1e-4f);
}

} // namespace
} // namespace Ostrel
