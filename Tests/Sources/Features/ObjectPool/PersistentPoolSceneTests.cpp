#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/BootStrapper.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/PersistentObjectPoolService.h"
#include "Sources/Features/ObjectPool/Views/PersistentObjectPoolContainer.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Ostrel {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// The game's own content plus a level scene and a template, booted through the
// real start-up until the core scene is loaded and active.
class PersistentPoolSceneTest : public ::testing::Test {
protected:
    PersistentPoolSceneTest() {
        // A folder of its own: runs of other builds on the machine use the same temporary root.
        root_ = folder_.path() / "Content";
        fs::copy(OSTREL_CONTENT_DIR, root_, fs::copy_options::recursive);
        Write("Scenes/Level.json", R"({ "objects": [{ "name": "Track" }] })");
        Write("Templates/Orb.json", R"({ "root": { "name": "Orb" } })");
        host_ = std::make_unique<GameHost>(runtime_,
                                           GameHostOptions{.contentRoot = root_, .contexts = &contexts_});
    }
    ~PersistentPoolSceneTest() override { host_.reset(); }

    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }

    void Boot() {
        bool done = false;
        engine::ScopedConnection onDone = BootStrapper::BootDone().Connect([&done] { done = true; });
        host_->Start();
        for (int frame = 0; frame < 600 && !done; ++frame)
            runtime_.Step(kFrame);
        ASSERT_TRUE(done) << "start-up did not finish";
    }

    engine::DiContainer& Core() { return *host_->scenes().ContainerOf("Core"); }

    engine::Runtime runtime_;
    Contexts contexts_;
    engine::test::TemporaryFolder folder_;
    fs::path root_;
    std::unique_ptr<GameHost> host_;
};

TEST_F(PersistentPoolSceneTest, TheCoreSceneHoldsTheContainerThePoolUses) {
    Boot();
    auto* holder = runtime_.FindObjectOfType<PersistentObjectPoolContainer>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().scene(), runtime_.activeScene())
        << "the core scene is active after start-up";
    EXPECT_EQ(Core().TryResolve<PersistentObjectPoolContainer>(), holder);
}

// Idle objects of the persistent pool wait under the core scene's container, so
// a level that is loaded, made active and unloaded takes none of them along;
// the gameplay pool's idle objects, at the top of that level, go with it.
TEST_F(PersistentPoolSceneTest, IdlePersistentObjectsSurviveALevelUnload) {
    Boot();
    auto& persistent = Core().Resolve<PersistentObjectPoolService>();
    auto& gameplay = Core().Resolve<GameplayObjectPoolService>();
    engine::SceneManager& scenes = host_->scenes();

    scenes.LoadScene("Level");
    ASSERT_TRUE(scenes.SetActiveScene("Level"));
    engine::GameObject& orb = scenes.Template("Templates/Orb");
    engine::GameObject& kept = persistent.Spawn(orb);
    engine::GameObject& dropped = gameplay.Spawn(orb);
    persistent.Despawn(kept);
    gameplay.Despawn(dropped);
    const engine::Ref<engine::GameObject> keptRef(&kept);
    const engine::Ref<engine::GameObject> droppedRef(&dropped);
    EXPECT_EQ(dropped.scene(), runtime_.activeScene());

    scenes.UnloadScene("Level");
    runtime_.Step(kFrame);

    EXPECT_TRUE(droppedRef.IsNull()) << "the level's objects went with it";
    ASSERT_FALSE(keptRef.IsNull()) << "an idle persistent object went with the level";
    auto* holder = runtime_.FindObjectOfType<PersistentObjectPoolContainer>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(kept.transform().parent(), &holder->transform());
    EXPECT_FALSE(kept.activeSelf());
    EXPECT_EQ(persistent.IdleCount(orb), 1u);
    EXPECT_EQ(&persistent.Spawn(orb), &kept) << "the idle object is handed out again";
}

} // namespace
} // namespace Ostrel
