/*
 * Taps on hidden objects are driven end to end through a real camera, physics world and tween
 * manager, and the rewards are checked. The fixture gives three tap systems the same world, layer
 * mask, pointer, tweens and round resources. A test places an object with Hidden, aims with TapAt,
 * which runs the systems once, then moves time on with Wait, because the reward comes only when
 * the punch tween has played. Results are read from the round's soft currency, the captain's or
 * enemies' health, the recorded particle calls and the log.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/Screen.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"
#include "Sources/Features/HiddenObjects/Systems/HiddenObjectSystems.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

// Used both as the layer index of the hidden objects and as the bit shifted into the mask the
// systems get, so the two must change together.
constexpr int kHiddenLayer = 12;
constexpr float kFrame = 0.05f;

// Stands in for the particle effect and only notes what was asked for. The two vectors grow
// together, so calls[i] and spreads[i] belong to the same call; the start point is dropped.
class RecordingSpawner final : public ResourceParticleSpawner {
public:
    void Spawn(ResourceType type, int count, glm::vec2 /*start*/, float spread) override {
        calls.push_back({type, count});
        spreads.push_back(spread);
    }
    std::vector<Resource> calls;
    std::vector<float> spreads;
};

// A camera at the origin looking down +z; hidden objects are spheres ahead of it.
class HiddenObjectTest : public ::testing::Test {
protected:
    HiddenObjectTest() {
        runtime_.log().AddSink(logSink_);
        assign_.Initialize();
        ResourcesInitSystem(contexts_).Initialize();
        contexts_.meta().SetResourceParticleSpawner(spawner_);
        engine::GameObject& cameraObject = runtime_.CreateGameObject("Camera");
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        camera_->SetScreen(&screen_);
        contexts_.meta().ReplaceMainCamera(
            engine::Ref<engine::Camera>(*camera_),
            engine::Ref<engine::Transform>(cameraObject, &cameraObject.transform()));
        // The lambda reads pointer_ each time it is called, so TapAt can move the pointer without
        // another Init. It captures this, which holds because the systems are members and die with
        // the fixture.
        for (HiddenObjectTapSystem* system : systems())
            system->Init(
                world_, 1u << kHiddenLayer, [this] { return pointer_; }, tweens_, round_, runtime_.log());
        // The captain starts at 40 of 100 health, which leaves room to see both a heal and its
        // cap. He has no collider, so a tap cannot land on him.
        captain_ = &Placed("Captain", {0, 0, -5});
        captain_->isCaptain(true);
        captain_->AddMaxHealth(100);
        captain_->AddHealth(40);
        // The first argument is the new state and the second the one it came from; the tests that
        // change state keep that order.
        contexts_.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
    }

    std::vector<HiddenObjectTapSystem*> systems() {
        return {coins_.get(), potions_.get(), explosions_.get()};
    }

    // Ties a scene object and an entity together through the transform and object references. It
    // adds no collider, so what it places is out of reach of a physics query until a caller adds
    // one, as Hidden does.
    GameEntity& Placed(const char* name, glm::vec3 position) {
        engine::GameObject& object = runtime_.CreateGameObject(name);
        object.transform().SetPosition(position);
        GameEntity* entity = contexts_.game().CreateEntity();
        entity->AddTransform(engine::Ref<engine::Transform>(object, &object.transform()));
        entity->AddSceneObject(engine::Ref<engine::GameObject>(object));
        return *entity;
    }
    // The layer and collider are set before SyncTransforms, so that the physics world knows the
    // sphere at its new position when the first tap comes. The default position is ten units
    // straight ahead of the camera.
    GameEntity& Hidden(std::shared_ptr<HiddenObjectConfig> config, glm::vec3 position = {0, 0, 10}) {
        GameEntity& object = Placed("Hidden", position);
        engine::GameObject& instance = *object.sceneObject().instance.Get();
        instance.SetLayer(kHiddenLayer);
        instance.AddComponent<engine::SphereCollider>();
        world_.SyncTransforms();
        object.AddHiddenObject(config);
        // The component was given its own argument first, so the pointer can be moved here. This
        // share keeps the configuration alive until the fixture goes, whatever the component
        // itself holds.
        configs_.push_back(std::move(config));
        return object;
    }
    // Starts at full health and without a collider, so an explosion can reach it only through its
    // entity and transform.
    GameEntity& Enemy(glm::vec3 position, int health) {
        GameEntity& enemy = Placed("Enemy", position);
        enemy.AddEnemy(nullptr);
        enemy.AddMaxHealth(health);
        enemy.AddHealth(health);
        return enemy;
    }
    // The class T and the type label are chosen separately, which lets a test build a
    // configuration whose label does not match its class.
    template <typename T>
    static std::shared_ptr<T> Config(HiddenObjectType type) {
        auto config = std::make_shared<T>();
        config->hiddenObjectType = type;
        return config;
    }

    // Projects the world point to the screen and leaves it in pointer_, then runs the three
    // systems while one tap entity exists. The tap is destroyed only after the last of them, so
    // each sees the same tap and none is left for the next call.
    void TapAt(glm::vec3 world) {
        const glm::vec3 screen = camera_->WorldToScreenPoint(world);
        pointer_ = {screen.x, screen.y};
        InputEntity* tap = contexts_.input().CreateEntity();
        tap->isTap(true);
        for (HiddenObjectTapSystem* system : systems())
            system->Run();
        tap->Destroy();
    }
    // Frames of unscaled time; the scaled tweens follow the game's time scale.
    void Wait(float seconds, float timeScale = 1.0f) {
        // The small tolerance stops rounding in the running sum from adding a frame: 0.2 s gives
        // four updates of 0.05 s and 0.3 s gives six.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            tweens_.Update(kFrame * timeScale, kFrame);
    }
    int Soft() { return round_.GetAmount(ResourceType::SoftCurrency); }

    // Members are built in this order and later initialisers use earlier ones: world_ needs
    // runtime_, while assign_, round_ and the three systems need contexts_. Moving one above what
    // it uses would hand it an unbuilt object.
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    EntityIdAssignSystem assign_{contexts_};
    engine::Screen screen_{1080, 1920, 420.0f};
    engine::Camera* camera_ = nullptr;
    engine::PhysicsWorld& world_ = engine::PhysicsWorld::Of(runtime_);
    engine::tween::TweenManager tweens_;
    RoundResourcesService round_{contexts_};
    std::shared_ptr<RecordingSpawner> spawner_ = std::make_shared<RecordingSpawner>();
    glm::vec2 pointer_{};
    std::unique_ptr<HiddenSoftCurrencySystem> coins_ =
        ecs::MakeReactiveSystem<HiddenSoftCurrencySystem>(contexts_);
    std::unique_ptr<HiddenHealPotionSystem> potions_ =
        ecs::MakeReactiveSystem<HiddenHealPotionSystem>(contexts_);
    std::unique_ptr<HiddenExplosionSystem> explosions_ =
        ecs::MakeReactiveSystem<HiddenExplosionSystem>(contexts_);
    std::vector<std::shared_ptr<HiddenObjectConfig>> configs_;
    GameEntity* captain_ = nullptr;
};

// The punch must end after 0.2 s and by 0.3 s, and the object counts as found only then. The
// balance grows by the full 15 while the spawner is asked for a single coin, so the effect does
// not follow the amount.
TEST_F(HiddenObjectTest, CoinsArriveAfterThePunchWithOneCoinFlying) {
    auto coins = Config<HiddenSoftCurrencyConfig>(HiddenObjectType::SoftCurrency);
    coins->amount = 15;
    GameEntity& object = Hidden(coins);
    TapAt({0, 0, 10});
    Wait(0.2f);
    EXPECT_EQ(Soft(), 0);
    EXPECT_FALSE(object.isFound());
    Wait(0.1f);
    EXPECT_EQ(Soft(), 15);
    EXPECT_TRUE(object.isFound());
    ASSERT_EQ(spawner_->calls.size(), 1u);
    EXPECT_EQ(spawner_->calls[0], Resource(ResourceType::SoftCurrency, 1));
    EXPECT_FLOAT_EQ(spawner_->spreads[0], 50.0f);
}

TEST_F(HiddenObjectTest, ADoubleTapCountsOnceAndAFoundObjectGivesNothingMore) {
    auto coins = Config<HiddenSoftCurrencyConfig>(HiddenObjectType::SoftCurrency);
    coins->amount = 15;
    Hidden(coins);
    TapAt({0, 0, 10});
    Wait(0.1f);
    // Lands while the punch of the first tap is still playing; the third tap comes when the object
    // has already been found. Paying for each would give 45 instead of 15.
    TapAt({0, 0, 10});
    Wait(0.5f);
    TapAt({0, 0, 10});
    Wait(0.5f);
    EXPECT_EQ(Soft(), 15);
    EXPECT_EQ(spawner_->calls.size(), 1u);
}

TEST_F(HiddenObjectTest, APunchPlaysWhileTheShopHoldsTheTimeScaleAtZero) {
    auto coins = Config<HiddenSoftCurrencyConfig>(HiddenObjectType::SoftCurrency);
    coins->amount = 15;
    Hidden(coins);
    TapAt({0, 0, 10});
    // Six updates carry a scaled step of 0 and an unscaled step of 0.05 s. The coins can arrive
    // only if the punch runs on unscaled time.
    Wait(0.3f, 0.0f);
    EXPECT_EQ(Soft(), 15);
}

TEST_F(HiddenObjectTest, NothingHappensOutsideGameplayOrOffTheObject) {
    auto coins = Config<HiddenSoftCurrencyConfig>(HiddenObjectType::SoftCurrency);
    coins->amount = 15;
    Hidden(coins);
    contexts_.meta().ReplaceGameState(GameState::GameOver, GameState::Gameplay);
    TapAt({0, 0, 10});
    Wait(0.5f);
    contexts_.meta().ReplaceGameState(GameState::Gameplay, GameState::GameOver);
    // The state is right again but the aim is six units to the side, at the same depth, so the tap
    // misses the sphere. The first tap was the reverse: on the object, in the wrong state.
    TapAt({6, 0, 10});
    Wait(0.5f);
    EXPECT_EQ(Soft(), 0);
    EXPECT_EQ(tweens_.ActiveCount(), 0);
}

TEST_F(HiddenObjectTest, APotionHealsByWholeMaximaUpToTheMaximum) {
    struct Case {
        int hpToRestore;
        int health;
        bool dead;
        int expected;
    };
    // hpToRestore counts whole maxima: 1 gives 40 + 1 * 100 = 140, capped at 100, and 3 ends at
    // the same cap. 0 leaves 40, and a dead captain stays at 0.
    for (const Case& c :
         {Case{1, 40, false, 100}, Case{3, 40, false, 100}, Case{0, 40, false, 40}, Case{1, 0, true, 0}}) {
        captain_->ReplaceHealth(c.health);
        captain_->isDead(c.dead);
        auto potion = Config<HiddenHealPotionConfig>(HiddenObjectType::HealPotion);
        potion->hpToRestore = c.hpToRestore;
        GameEntity& object = Hidden(potion);
        TapAt({0, 0, 10});
        Wait(0.3f);
        // The object is used up even when the potion restores nothing, as in the cases with 0 to
        // restore and with a dead captain.
        EXPECT_TRUE(object.isFound()) << c.hpToRestore;
        EXPECT_EQ(captain_->health().value, c.expected) << c.hpToRestore;
        // The next case puts its sphere in the same place, so this one is switched off and the
        // physics world synced; otherwise the next tap could land on the old object.
        object.sceneObject().instance.Get()->SetActive(false);
        world_.SyncTransforms();
    }
}

TEST_F(HiddenObjectTest, AnExplosionHitsEnemiesWithinItsRangeOnly) {
    auto explosion = Config<HiddenExplosionConfig>(HiddenObjectType::Explosion);
    explosion->range = 5;
    explosion->damage = 30;
    Hidden(explosion);
    // Exactly 5 units from the blast, so the range is inclusive. Damage of 30 against 20 health
    // stops at 0 and does not go negative.
    GameEntity& atRange = Enemy({0, 5, 10}, 20);
    // 5.1 units away, just past the range, so it keeps its 20.
    GameEntity& beyond = Enemy({0, 0, 15.1f}, 20);
    // Only one unit away, but an enemy already dead is passed over and its health is left as it
    // was.
    GameEntity& dead = Enemy({1, 0, 10}, 20);
    dead.isDead(true);
    GameEntity& strong = Enemy({0, 0, 12}, 100);
    TapAt({0, 0, 10});
    Wait(0.3f);
    EXPECT_EQ(atRange.health().value, 0);
    EXPECT_EQ(beyond.health().value, 20);
    EXPECT_EQ(dead.health().value, 20);
    EXPECT_EQ(strong.health().value, 70);
}

TEST_F(HiddenObjectTest, AConfigurationOfTheWrongClassIsWarnedAndDoesNothing) {
    // Says it pays coins but carries a potion's configuration.
    auto mislabelled = Config<HiddenHealPotionConfig>(HiddenObjectType::SoftCurrency);
    // If the potion system took this object, the captain would rise from 40 to 100. His unchanged
    // health shows that the label, not the class, decides which system answers.
    mislabelled->hpToRestore = 1;
    GameEntity& object = Hidden(mislabelled);
    TapAt({0, 0, 10});
    Wait(0.5f);
    EXPECT_TRUE(logSink_->Contains("no config has been found for hidden object!"));
    EXPECT_FALSE(object.isFound());
    EXPECT_EQ(captain_->health().value, 40);
    EXPECT_EQ(Soft(), 0);
}

} // namespace
} // namespace Ostrel
