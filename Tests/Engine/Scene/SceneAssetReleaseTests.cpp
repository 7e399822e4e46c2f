/*
 * Checks when assets pulled in by scenes may leave memory. Unloading a scene only takes back its
 * uses; the assets themselves stay in the database until a later ReleaseUnusedAssets, which
 * returns how many it dropped. The tests therefore follow one order, load, unload, release, and
 * compare that number with SceneUsesOf and loadedCount. What keeps an asset varies: another scene,
 * a direct Load by other code, a reference from a kept asset, or an object kept across loads.
 */
#include "Tests/Engine/Scene/SceneTestTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace test_scene;

// An asset that refers to another: what a scene uses reaches through it.
struct RouteConfig : engine::Asset {
    engine::AssetRef<SpeedConfig> speed;
    static void DescribeFields(engine::FieldTable<RouteConfig>& f) { f.Add("speed", &RouteConfig::speed); }
};

class RouteHolder : public engine::Cloneable<RouteHolder, engine::Behaviour> {
public:
    engine::AssetRef<RouteConfig> route;
    static void DescribeFields(engine::FieldTable<RouteHolder>& f) { f.Add("route", &RouteHolder::route); }
};

// Bay uses Installers/Bay, Configs/Fast and Configs/Route (which refers to
// Configs/Slow); Cove uses Configs/Fast; Wreck fails after naming Configs/Route.
struct AssetSceneFixture : SceneFixture {
    AssetSceneFixture()
        : SceneFixture(std::string(OSTREL_FIXTURES_DIR) + "/SceneAssets") {
        // The base constructor has already handed both registries to the database and the manager,
        // so these additions must come before the first load that names the types.
        types.Register<RouteConfig>("RouteConfig");
        components.Register<RouteHolder>("RouteHolder");
    }
    bool Loaded(const std::string& id) const { return assets->Find(id) != nullptr; }
};

TEST(SceneAssetReleaseTest, LoadingAndUnloadingTwiceLeavesTheAssetCountWhereItStarted) {
    AssetSceneFixture f;
    const std::size_t before = f.assets->loadedCount();
    // A use or an asset left over from the first round would shift the numbers of the second.
    for (int round = 0; round < 2; ++round) {
        f.scenes->LoadScene("Bay");
        // Four assets: the installer, Fast and Route, plus Slow, which only Route refers to.
        EXPECT_EQ(f.assets->loadedCount(), before + 4) << "round " << round;
        EXPECT_EQ(f.scenes->SceneUsesOf("Configs/Slow"), 1) << "reached through the route";
        EXPECT_EQ(f.scenes->ReleaseUnusedAssets(), 0u) << "all in use";
        f.scenes->UnloadScene("Bay");
        EXPECT_EQ(f.scenes->SceneUsesOf("Configs/Fast"), 0);
        EXPECT_EQ(f.scenes->ReleaseUnusedAssets(), 4u) << "round " << round;
        EXPECT_EQ(f.assets->loadedCount(), before) << "round " << round;
        EXPECT_FALSE(f.Loaded("Installers/Bay"));
    }
}

TEST(SceneAssetReleaseTest, AnAssetAnotherLoadedSceneUsesStays) {
    AssetSceneFixture f;
    f.scenes->LoadScene("Bay");
    f.scenes->LoadScene("Cove");
    // Taken before the release, so that the pointer comparison below can tell a surviving asset
    // from one dropped and loaded again.
    const SpeedConfig* fast = f.Find("Boat")->GetComponent<Recorder>()->config.get();
    EXPECT_EQ(f.scenes->SceneUsesOf("Configs/Fast"), 2);

    f.scenes->UnloadScene("Bay");
    EXPECT_EQ(f.scenes->ReleaseUnusedAssets(), 3u) << "the installer, the route and what only it names";
    EXPECT_FALSE(f.Loaded("Configs/Route"));
    EXPECT_FALSE(f.Loaded("Configs/Slow"));
    // Fatal on failure, because the lines below read through the pointer taken earlier.
    ASSERT_TRUE(f.Loaded("Configs/Fast"));
    EXPECT_EQ(f.assets->Find("Configs/Fast"), fast) << "the same object, still in use";
    EXPECT_EQ(fast->knots, 12);

    f.scenes->UnloadScene("Cove");
    EXPECT_EQ(f.scenes->ReleaseUnusedAssets(), 1u);
    EXPECT_FALSE(f.Loaded("Configs/Fast"));
}

TEST(SceneAssetReleaseTest, AssetsOtherCodeLoadsAreKeptWithWhatTheyReferTo) {
    struct Case {
        const char* name;
        bool loadBeforeScene;
    };
    // Both orders must end alike. Of Bay's four assets only the installer and Fast go, hence 2;
    // Route stays because of the direct Load, and Slow because Route refers to it.
    for (const Case& c : {Case{"loaded before the scene", true}, Case{"loaded while the scene is", false}}) {
        AssetSceneFixture f;
        if (c.loadBeforeScene)
            f.assets->Load("Configs/Route");
        f.scenes->LoadScene("Bay");
        if (!c.loadBeforeScene)
            f.assets->Load("Configs/Route"); // found: kept from now on all the same
        f.scenes->UnloadScene("Bay");
        EXPECT_EQ(f.scenes->ReleaseUnusedAssets(), 2u) << c.name;
        EXPECT_FALSE(f.Loaded("Configs/Fast")) << c.name;
        EXPECT_TRUE(f.Loaded("Configs/Route")) << c.name;
        EXPECT_TRUE(f.Loaded("Configs/Slow")) << c.name << ": the kept route still points at it";
    }
}

TEST(SceneAssetReleaseTest, AnObjectKeptAcrossLoadsKeepsWhatItsSceneUsed) {
    AssetSceneFixture f;
    f.scenes->LoadScene("Bay");
    engine::GameObject* pilot = f.Find("Pilot");
    f.scenes->KeepAcrossLoads(*pilot);
    f.scenes->UnloadScene("Bay");
    // The pilot's route needs only Route and Slow, yet none of the four assets goes: a kept object
    // holds on to the whole set its scene used.
    EXPECT_EQ(f.scenes->ReleaseUnusedAssets(), 0u);
    ASSERT_EQ(f.Find("Pilot"), pilot);
    EXPECT_EQ(pilot->GetComponent<RouteHolder>()->route->speed->knots, 3);
}

TEST(SceneAssetReleaseTest, AFailedLoadUsesNothing) {
    AssetSceneFixture f;
    const std::size_t before = f.assets->loadedCount();
    EXPECT_THROW(f.scenes->LoadScene("Wreck"), engine::AssetError);
    EXPECT_EQ(f.scenes->SceneUsesOf("Configs/Route"), 0);
    // Route and Slow were loaded before the failure and stay in the database without a use, so the
    // release finds two.
    EXPECT_EQ(f.scenes->ReleaseUnusedAssets(), 2u);
    EXPECT_EQ(f.assets->loadedCount(), before);
}

TEST(SceneAssetReleaseTest, TheAsynchronousReleaseRunsAfterTheUnloadRequestedBeforeIt) {
    AssetSceneFixture f;
    f.scenes->LoadScene("Bay");
    engine::Task<> unload = f.scenes->UnloadSceneAsync("Bay");
    // Both requests wait for the same frame. If the release ran first it would find the four
    // assets in use and return 0 instead of 4.
    engine::Task<std::size_t> release = f.scenes->ReleaseUnusedAssetsAsync();
    EXPECT_TRUE(f.Loaded("Configs/Fast")) << "nothing before the next frame";
    f.runtime.Step(0.016f);
    ASSERT_TRUE(unload.IsDone());
    ASSERT_TRUE(release.IsDone());
    EXPECT_EQ(release.result(), 4u);
    EXPECT_FALSE(f.Loaded("Configs/Fast"));
}

} // namespace
