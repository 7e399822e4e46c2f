/*
 * Checks that the health bar and the range ring copy their entity's values, first when they appear
 * and then on each change. Enemy builds an object whose bridge and processor give it an entity,
 * the test hangs a view on it, and one runtime step brings both up. Later changes reach the view
 * only through events_.Execute(), so a test must call it after replacing a component.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Image.h"
#include "Sources/Features/Combat/Views/CombatViews.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/Enemies/Processors/AddEnemyComponent.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class CombatViewsTest : public ::testing::Test, protected Testing::BridgeWorld {
protected:
    // An enemy whose processor gives it `health` and `range`; its views stand after it.
    engine::GameObject& Enemy(int health, float range) {
        // All enemies of a test share this one config, so a second call would also rewrite the
        // values the first enemy's component points to.
        config_->health = health;
        config_->attackRange = range;
        engine::GameObject& root = runtime.CreateGameObject("Enemy");
        AddBridge(root);
        root.AddComponent<AddEnemyComponent>().config = config_;
        return root;
    }
    // Call this only after a runtime step, as the tests do; it dereferences the bridge's entity
    // without a check.
    GameEntity& EntityOf(engine::GameObject& root) {
        return *root.GetComponent<SceneObjectEntity>()->entity();
    }

    std::shared_ptr<EnemyConfig> config_ = std::make_shared<EnemyConfig>();
    GameEventSystems events_{contexts};
};

TEST_F(CombatViewsTest, TheHealthBarShowsHealthOverMaximumAtOnceAndOnEveryChange) {
    engine::GameObject& root = Enemy(120, 6.0f);
    engine::GameObject& bar = runtime.CreateGameObject("Bar");
    // The bar has no bridge of its own: the health it shows is that of the entity on its parent.
    bar.transform().SetParent(&root.transform());
    auto& view = bar.AddComponent<HealthBar>();
    view.hpBar = &bar.AddComponent<engine::Image>();
    view.text = &bar.AddComponent<engine::TextLabel>();
    // No event has been executed yet, so the first values must come from the view itself as it
    // starts: 120 / 120 fills the bar.
    runtime.Step(0.02f);
    EXPECT_FLOAT_EQ(view.hpBar->fillAmount(), 1.0f);
    EXPECT_EQ(view.text->text(), "120");

    EntityOf(root).ReplaceHealth(30);
    events_.Execute();
    // 30 / 120 = 0.25, so the maximum stays 120 when only the health is replaced.
    EXPECT_FLOAT_EQ(view.hpBar->fillAmount(), 0.25f);
    EXPECT_EQ(view.text->text(), "30");
}

TEST_F(CombatViewsTest, TheRangeRingIsScaledToTheRangeAndTheMaskIsThinnerByTheThickness) {
    engine::GameObject& root = Enemy(20, 3.0f);
    engine::GameObject& ring = runtime.CreateGameObject("Ring");
    engine::GameObject& mask = runtime.CreateGameObject("Mask");
    auto& view = root.AddComponent<RangeBehaviour>();
    view.view = &ring;
    view.mask = &mask;
    // Set before the step, because the first scaling happens there. Ring: 3 * 2 = 6; mask: 6 - 0.1
    // = 5.9. The thickness is taken off after the multiplier, and z stays 1.
    view.scaleMultiplier = 2.0f;
    view.viewThickness = 0.1f;
    runtime.Step(0.02f);
    EXPECT_EQ(ring.transform().localScale(), glm::vec3(6.0f, 6.0f, 1.0f));
    EXPECT_FLOAT_EQ(mask.transform().localScale().x, 5.9f);
    EXPECT_FLOAT_EQ(mask.transform().localScale().y, 5.9f);

    EntityOf(root).ReplaceRange(8.0f);
    events_.Execute();
    // 8 * 2 = 16 for the ring and 16 - 0.1 = 15.9 for the mask, so the band keeps its width at any
    // range.
    EXPECT_EQ(ring.transform().localScale(), glm::vec3(16.0f, 16.0f, 1.0f));
    EXPECT_FLOAT_EQ(mask.transform().localScale().x, 15.9f);
}

} // namespace
} // namespace Ostrel
