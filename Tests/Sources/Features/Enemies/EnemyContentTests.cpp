// The first level of the real content as its views see it.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/Combat/Views/CombatViews.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Resources/Views/ResourceParticleSpawnerBehaviour.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Levels/LevelFlowWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ostrel {
namespace {

// The real content on the first level, in Gameplay.
class EnemyContentTest : public Testing::LevelFlowTest {
protected:
    // Boots the game, asks for the first level of the default zone list and steps until Gameplay,
    // giving up after 10 s.
    void SetUp() override {
        Boot({}, 11);
        // A fatal assertion inside Boot leaves only Boot, not this method, so the failure has to
        // be checked before the services are used. A fatal failure in SetUp also keeps the test
        // body from running.
        if (HasFatalFailure())
            return;
        Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 0));
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 10.0f));
    }
};

TEST_F(EnemyContentTest, TheHudPublishesOneSpawnerAndEveryEnemyShowsItsHealth) {
    ASSERT_TRUE(contexts_.meta().hasResourceParticleSpawner());
    // Several spawner components may exist in the scene; what matters is that exactly one of them
    // is published.
    int spawners = 0;
    for (const auto* spawner : runtime_.FindObjectsOfType<ResourceParticleSpawnerBehaviour>())
        spawners += spawner->IsPublished() ? 1 : 0;
    EXPECT_EQ(spawners, 1);

    const auto enemies = contexts_.game().GetGroup(GameMatcher::Enemy()).GetEntities();
    // Ties the test to the level's content: adding or removing an enemy there means changing this
    // number.
    ASSERT_EQ(enemies.size(), 3u);
    for (GameEntity* enemy : enemies) {
        engine::GameObject* object = enemy->sceneObject().instance.Get();
        // Fatal checks guard each pointer before it is followed, and the object's name tells which
        // enemy lacks its bar.
        ASSERT_NE(object, nullptr);
        auto* bar = object->GetComponentInChildren<HealthBar>(true);
        ASSERT_NE(bar, nullptr) << object->name();
        ASSERT_NE(bar->text.Get(), nullptr);
        // Compared with the entity's own health rather than a fixed number, so rebalancing the
        // enemies does not break the test. The bar must be full because nobody has been hurt yet.
        EXPECT_EQ(bar->text->text(), std::to_string(enemy->health().value));
        EXPECT_FLOAT_EQ(bar->hpBar->fillAmount(), 1.0f);
    }
    // Covers everything the sink recorded, loading included, so an error on the way to Gameplay
    // fails the test even if the views look right.
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(logSink_->Contains("spawner", engine::LogLevel::Warning));
}

} // namespace
} // namespace Ostrel
