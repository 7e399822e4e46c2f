/*
 * Checks the two systems that fill the pools ahead of time from configuration files. The gameplay
 * system reacts to a change of the game state and works on entry into PreGameplay, while the
 * persistent one fills its pool once, when initialised. Each test takes its templates and counts
 * from JSON files written by the fixture, then compares the pool's idle count with the configured
 * numbers. Both lists also name a template that does not exist, to show that such an entry is
 * logged and does not stop the others.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/GameTypes.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/ObjectPool/Configs/PrewarmConfig.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/PersistentObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Sources/Features/ObjectPool/Systems/GameplayObjectPoolPrewarmSystem.h"
#include "Sources/Features/ObjectPool/Systems/PersistentObjectPoolPrewarmSystem.h"
#include "Sources/Features/ObjectPool/Views/PersistentObjectPoolContainer.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Ostrel {
namespace {

namespace fs = std::filesystem;
using Testing::BridgeWorld;

// A content folder of its own with one template ("Templates/Bullet", a bridge
// on its root) and the two prewarm configurations loaded from it.
class PrewarmSystemTest : public ::testing::Test, protected BridgeWorld {
protected:
    // The order of the steps matters: the log sink goes in first so that it hears everything, the
    // files are written before they are loaded, and the asset database exists before the scene
    // manager that uses it. The folder carries the name of the test, so tests of this fixture do
    // not share files, and it is emptied first in case an earlier run left something behind.
    PrewarmSystemTest() {
        runtime.log().AddSink(logged_);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(::testing::TempDir()) / (std::string("prewarm_") + info->name());
        fs::remove_all(root_);
        Write("Templates/Bullet.json",
              R"({ "root": { "name": "Bullet", "components": [{ "type": "SceneObjectEntity" }] } })");
        // No file is written for Templates/Missing. It stands last in this list and first in the
        // persistent one, so the second shows that the entries after a failed one are still
        // handled.
        Write("Configs/Gameplay.json", R"({ "type": "GameplayPrewarmConfig", "fields": { "list": [
                  { "template": "Templates/Bullet", "count": 2 },
                  { "template": "Templates/Missing", "count": 3 } ] } })");
        Write("Configs/Persistent.json", R"({ "type": "PersistentPrewarmConfig", "fields": { "list": [
                  { "template": "Templates/Missing", "count": 1 },
                  { "template": "Templates/Bullet", "count": 3 } ] } })");
        assets_ = std::make_unique<engine::AssetDatabase>(root_, types_.assets);
        scenes_ = std::make_unique<engine::SceneManager>(runtime, *assets_, types_.components, container);
        // The pool counts idle copies by template object. The systems look the template up by its
        // path, so the counts match only because the scene manager gives the same object for the
        // same path.
        bullet_ = &scenes_->Template("Templates/Bullet");
    }
    // The scene manager goes before its content folder is deleted.
    ~PrewarmSystemTest() override {
        scenes_.reset();
        fs::remove_all(root_);
    }

    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    GameEntity* EntityOf(engine::GameObject& object) {
        return ContextsExtensions::GetEntityWithSceneObject(contexts.game(),
                                                            engine::Ref<engine::GameObject>(&object));
    }
    // Passes the current state on as the previous one. The first call has none to replace, so it
    // sets the component with None as the previous state.
    void EnterState(GameState state) {
        if (contexts.meta().hasGameState())
            contexts.meta().ReplaceGameState(state, contexts.meta().gameState().current);
        else
            contexts.meta().SetGameState(state, GameState::None);
    }

    std::shared_ptr<engine::RecordingLogSink> logged_ = std::make_shared<engine::RecordingLogSink>();
    GameTypes types_;
    fs::path root_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    std::unique_ptr<engine::SceneManager> scenes_;
    engine::GameObject* bullet_ = nullptr;
    TemplateSpawnService spawner_{*container, contexts, runtime};
};

TEST_F(PrewarmSystemTest, EnteringPreGameplayFillsTheGameplayPoolWithInactiveCopiesThatSpawnReuses) {
    GameplayObjectPoolService pool{spawner_, contexts, runtime};
    GameplayObjectPoolPrewarmSystem system{contexts};
    // Build comes before the first state change, so that the system is already collecting changes
    // when the state is entered.
    system.Build();
    system.Init(pool, assets_->Load<GameplayPrewarmConfig>("Configs/Gameplay"), *scenes_, runtime.log());

    EnterState(GameState::MainMenu);
    system.Execute();
    EXPECT_EQ(pool.IdleCount(*bullet_), 0u) << "only PreGameplay prewarms";

    EnterState(GameState::PreGameplay);
    system.Execute();
    // The 2 copies come from the Bullet entry; the 3 asked for the missing template add nothing.
    ASSERT_EQ(pool.IdleCount(*bullet_), 2u);
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    EXPECT_EQ(contexts.game().count(), 0u) << "idle copies have no entity yet";
    EXPECT_TRUE(logged_->ContainsFrom(GameplayObjectPoolPrewarmSystem::kLogSource, "Templates/Missing"));

    engine::GameObject& instance = pool.Spawn(*bullet_);
    EXPECT_TRUE(instance.activeInHierarchy());
    EXPECT_EQ(pool.IdleCount(*bullet_), 1u) << "the spawn took a prewarmed copy";
    GameEntity* entity = EntityOf(instance);
    ASSERT_NE(entity, nullptr);
    // The entity is made and flagged by the spawn, since the context held none while the copies
    // were idle.
    EXPECT_TRUE(entity->isPoolable());
}

TEST_F(PrewarmSystemTest, EachEntryIntoPreGameplayAddsTheConfiguredCountsAgain) {
    GameplayObjectPoolService pool{spawner_, contexts, runtime};
    GameplayObjectPoolPrewarmSystem system{contexts};
    system.Build();
    system.Init(pool, assets_->Load<GameplayPrewarmConfig>("Configs/Gameplay"), *scenes_, runtime.log());

    EnterState(GameState::PreGameplay);
    system.Execute();
    EnterState(GameState::Gameplay);
    system.Execute();
    EnterState(GameState::PreGameplay);
    system.Execute();
    // Two entries with 2 copies each give 4: the system adds the full count and does not top up to
    // it. The Gameplay state in between adds nothing.
    EXPECT_EQ(pool.IdleCount(*bullet_), 4u);
}

TEST_F(PrewarmSystemTest, InitializeFillsThePersistentPoolUnderItsContainerAfterAnUnknownTemplate) {
    engine::GameObject& holder = runtime.CreateGameObject("PoolContainer");
    auto& poolContainer = holder.AddComponent<PersistentObjectPoolContainer>();
    PersistentObjectPoolService pool{spawner_, contexts, runtime};
    // The pool must know its container before it is filled, because the copies are placed under
    // it.
    pool.Init(poolContainer);
    PersistentObjectPoolPrewarmSystem system{contexts};
    system.Init(pool, assets_->Load<PersistentPrewarmConfig>("Configs/Persistent"), *scenes_, runtime.log());

    system.Initialize();
    EXPECT_TRUE(logged_->ContainsFrom(PersistentObjectPoolPrewarmSystem::kLogSource, "Templates/Missing"));
    ASSERT_EQ(pool.IdleCount(*bullet_), 3u) << "the entry after the failed one still runs";
    // The child count equals the idle count, so every prewarmed copy lies under the container.
    ASSERT_EQ(holder.transform().childCount(), 3u);
    for (engine::Transform* copy : holder.transform().children())
        EXPECT_FALSE(copy->gameObject().activeSelf());
}

TEST_F(PrewarmSystemTest, WithoutConfigurationOrPoolBoundTheSystemsDoNothing) {
    PersistentObjectPoolPrewarmSystem persistent{contexts};
    GameplayObjectPoolPrewarmSystem gameplay{contexts};
    gameplay.Build();
    // Neither a pool nor a configuration was bound in this container, so injection leaves the
    // systems without them. Both must then return quietly, without an exception or an error in the
    // log.
    container->Inject(persistent);
    container->Inject(gameplay);
    // The state is really entered, so the gameplay system has a change to handle and does not pass
    // merely for lack of one.
    EnterState(GameState::PreGameplay);
    EXPECT_NO_THROW(persistent.Initialize());
    EXPECT_NO_THROW(gameplay.Execute());
    EXPECT_EQ(logged_->Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Ostrel
