/*
 * Follows scenes through loading, injection, waking, moving and unloading. LoadSceneAsync and
 * UnloadSceneAsync only queue work that Runtime::Step carries out, and report failure through
 * their task; LoadScene and UnloadScene finish before they return, and LoadScene throws on
 * failure. The order of steps is read from the event log that the Recorder components share, and
 * the rest from the objects found by name. The scenes themselves come from the content folder, so
 * the expected names and numbers must match that data.
 */
#include "Tests/Engine/Scene/SceneTestTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace test_scene;
using engine::GameObject;
using engine::Ref;

// A missing event gets the size of the list, an index past the last one. In a comparison by
// EXPECT_LT a missing left event therefore fails, while a missing right event counts as later, so
// its presence needs a check of its own.
std::size_t IndexOf(const std::vector<std::string>& events, const std::string& event) {
    auto it = std::find(events.begin(), events.end(), event);
    return it == events.end() ? events.size() : static_cast<std::size_t>(it - events.begin());
}

TEST(SceneLoadTest, HarborLoadsAdditivelyOverFramesAndWakesAfterInjectionInOrder) {
    SceneFixture f;
    engine::Task<engine::SceneId> load = f.scenes->LoadSceneAsync("Harbor");
    // Requesting a load does no work yet: the objects appear only once frames are run.
    EXPECT_TRUE(load.IsPending());
    EXPECT_EQ(f.Find("Ship"), nullptr);
    f.runtime.Step(0.016f);
    EXPECT_TRUE(load.IsPending()) << "built on the first frame, activated on the next";
    EXPECT_TRUE(f.events->events.empty());
    f.runtime.Step(0.016f);
    ASSERT_TRUE(load.IsDone()) << load.error();
    EXPECT_EQ(load.result(), f.scenes->FindLoaded("Harbor"));
    EXPECT_EQ(f.scenes->LoadedScenes(), std::vector<std::string>{"Harbor"});
    EXPECT_NE(f.scenes->ActiveSceneName(), "Harbor") << "an additive load does not change the active scene";

    // Every object was injected before anything woke; objects wake in data order.
    const auto& events = f.events->events;
    // Five objects are injected but only four wake: the dock is inactive, so it gets its
    // dependencies without an Awake.
    const std::vector<std::string> expected = {"inject ship",        "inject mast", "inject enemy",
                                               "inject boss turret", "inject dock", "awake ship",
                                               "awake mast",         "awake enemy", "awake boss turret"};
    EXPECT_EQ(events, expected);
}

TEST(SceneLoadTest, HarborObjectsCarryTheirDataReferencesAndCallbacks) {
    SceneFixture f;
    f.scenes->LoadScene("Harbor");
    GameObject* ship = f.Find("Ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    auto* recorder = ship->GetComponent<Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->injectedLabel, "harbor");
    EXPECT_EQ(recorder->buddy.Get(), f.Find("Mast"));
    ASSERT_TRUE(recorder->config);
    EXPECT_EQ(recorder->config->knots, 12);

    GameObject* flag = f.Find("Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_EQ(flag->GetComponent<Counter>()->value, 9);
    EXPECT_EQ(flag->transform().parent(), &f.Find("Mast")->transform());

    GameObject* boss = f.Find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->transform().localPosition(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(boss->GetComponent<Recorder>()->count, 2);
    EXPECT_EQ(boss->GetComponent<Recorder>()->buddy.Get(), f.Find("Turret"))
        << "template ids are local to the instance";
    EXPECT_EQ(f.Find("Turret")->GetComponent<Recorder>()->label, "boss turret");
    EXPECT_FALSE(f.Find("Barrel")->activeSelf());
    EXPECT_FALSE(f.Find("Dock")->activeSelf());
    EXPECT_EQ(f.Find("Dock")->layer(), 4) << "a layer given by name";

    // The callback list calls the named methods with their arguments, in order.
    recorder->Ping();
    auto* mast = f.Find("Mast")->GetComponent<Recorder>();
    EXPECT_EQ(mast->count, 5);
    EXPECT_EQ(mast->added, std::vector<std::string>{"knots"});
    // It held 9 before the ping, so 0 shows that Reset was called.
    EXPECT_EQ(flag->GetComponent<Counter>()->value, 0);
    // The data gave it 2, and the callback added 1.
    EXPECT_EQ(boss->GetComponent<Recorder>()->count, 3);
}

TEST(SceneLoadTest, CallbackToADestroyedTargetIsSkipped) {
    SceneFixture f;
    f.scenes->LoadScene("Harbor");
    auto* ship = f.Find("Ship")->GetComponent<Recorder>();
    auto* boss = f.Find("Boss")->GetComponent<Recorder>();
    // Destroyed at once, without a frame in between, so the callback list still holds the entry
    // when the ship pings.
    f.runtime.DestroyImmediate(*f.Find("Mast"));
    ship->Ping(); // the mast entry is skipped, the rest still runs
    EXPECT_EQ(boss->count, 3);
}

TEST(SceneLoadTest, ScenesAreInjectedFromTheirOwnContainerChain) {
    SceneFixture f;
    f.scenes->LoadScene("Boot");
    // The order counts: a scene whose parent is not loaded is refused, as BadParent in the error
    // tests shows.
    f.scenes->LoadScene("Core");  // its parent is Boot
    f.scenes->LoadScene("Level"); // no parent: the project container
    EXPECT_EQ(f.Find("BootObject")->GetComponent<Recorder>()->injectedLabel, "boot");
    EXPECT_EQ(f.Find("CoreObject")->GetComponent<Recorder>()->injectedLabel, "boot");
    // Boot is loaded too but is not in Level's chain. The project container has no Label, so
    // Inject falls back to "none".
    EXPECT_EQ(f.Find("LevelObject")->GetComponent<Recorder>()->injectedLabel, "none");
    EXPECT_EQ(f.scenes->ContainerOf("Core")->parent(), f.scenes->ContainerOf("Boot"));
    EXPECT_EQ(f.scenes->ContainerOf("Level")->parent(), f.project);
    // The binding of the first object of a type in the loaded scenes sees the scene being loaded.
    EXPECT_EQ(f.Find("CoreObject")->GetComponent<Recorder>()->counter,
              f.Find("Controller")->GetComponent<Counter>());
    // Boot's chain offered no Counter when its object was injected, and the later load of Core
    // does not inject it again.
    EXPECT_EQ(f.Find("BootObject")->GetComponent<Recorder>()->counter, nullptr);
}

TEST(SceneLoadTest, InstallerAssetRunsOnTheScenesContainer) {
    SceneFixture f;
    f.scenes->LoadScene("Dockyard");
    // The text must come from a Label bound for this scene: without one it would be "none", and
    // without injection "(not injected)".
    EXPECT_EQ(f.Find("Crane")->GetComponent<Recorder>()->injectedLabel, "dockyard");
}

TEST(SceneLoadTest, SecondSceneLoadsAfterTheFirst) {
    SceneFixture f;
    std::vector<std::string> finished;
    auto first = f.scenes->LoadSceneAsync("Boot");
    first.Then([&](const engine::Task<engine::SceneId>& boot) {
        EXPECT_TRUE(boot.IsDone()) << boot.error();
        finished.push_back("Boot");
        // Requested from within the completion of Boot, when Boot is loaded and can serve as
        // Core's parent. The lambdas capture locals by reference, which holds because the frames
        // run inside this function.
        f.scenes->LoadSceneAsync("Core").Then([&](const engine::Task<engine::SceneId>& core) {
            EXPECT_TRUE(core.IsDone()) << core.error();
            finished.push_back("Core");
        });
    });
    // Each load takes two frames; the others leave room for the second one, which is requested
    // only when the first completes.
    for (int frame = 0; frame < 6; ++frame)
        f.runtime.Step(0.016f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Boot", "Core"}));
    EXPECT_EQ(f.scenes->LoadedScenes(), (std::vector<std::string>{"Boot", "Core"}));
}

TEST(SceneLoadTest, LoadsRequestedTogetherEachWakeOnlyAfterTheirOwnInjection) {
    SceneFixture f;
    auto harbor = f.scenes->LoadSceneAsync("Harbor");
    auto level = f.scenes->LoadSceneAsync("Level");
    f.runtime.Step(0.016f);
    f.runtime.Step(0.016f);
    ASSERT_TRUE(harbor.IsDone()) << harbor.error();
    ASSERT_TRUE(level.IsDone()) << level.error();
    const auto& events = f.events->events;
    // Recorder can log only after Inject has given it the log, so waking too early would show up
    // as a missing entry rather than one in the wrong place.
    ASSERT_NE(IndexOf(events, "awake level"), events.size()) << "woke without its injected log";
    EXPECT_LT(IndexOf(events, "inject level"), IndexOf(events, "awake level"));
    // Harbor is injected and woken before Level is injected, though both finish in the same frame.
    EXPECT_LT(IndexOf(events, "awake ship"), IndexOf(events, "inject level"));
    EXPECT_EQ(f.scenes->LoadedScenes(), (std::vector<std::string>{"Harbor", "Level"}));
}

TEST(SceneLoadTest, UnknownSceneFailsTheLoadWithItsName) {
    SceneFixture f;
    auto load = f.scenes->LoadSceneAsync("Atlantis");
    // One frame is enough here: the load fails before there is something to activate.
    f.runtime.Step(0.016f);
    ASSERT_TRUE(load.IsFailed());
    EXPECT_NE(load.error().find("Scene 'Atlantis' does not exist"), std::string::npos) << load.error();
    EXPECT_TRUE(f.logged->ContainsFrom("SceneManager", "Atlantis"));
    EXPECT_THROW(f.scenes->LoadScene("Atlantis"), engine::SceneError);
    // Read as a path from the scenes folder this would lead to the real Harbor, yet it is refused
    // like an unknown name.
    EXPECT_THROW(f.scenes->LoadScene("../Scenes/Harbor"), engine::SceneError);
    EXPECT_TRUE(f.scenes->LoadedScenes().empty());
}

TEST(SceneLoadTest, UnloadDestroysTheScenesObjectsAndContainer) {
    SceneFixture f;
    f.scenes->LoadScene("Harbor");
    f.scenes->LoadScene("Level");
    f.runtime.Step(0.016f);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> ship(f.Find("Ship"));
    Ref<GameObject> flag(f.Find("Flag"));
    // Held weakly, so that the test does not itself keep the container alive.
    std::weak_ptr<engine::DiContainer> container = f.scenes->ContainerOf("Harbor");
    const std::size_t before = f.runtime.objectCount();

    auto unload = f.scenes->UnloadSceneAsync("Harbor");
    EXPECT_TRUE(ship) << "unloaded on a later frame";
    f.runtime.Step(0.016f);
    ASSERT_TRUE(unload.IsDone()) << unload.error();
    EXPECT_FALSE(ship);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(container.expired());
    EXPECT_LT(f.runtime.objectCount(), before);
    EXPECT_EQ(f.scenes->LoadedScenes(), std::vector<std::string>{"Level"});
    EXPECT_LT(IndexOf(f.events->events, "awake ship"), IndexOf(f.events->events, "destroy ship"));
    EXPECT_NE(f.Find("LevelObject"), nullptr);

    // Unloading a scene that is gone gives a failed task one frame later, not an exception at the
    // call.
    auto again = f.scenes->UnloadSceneAsync("Harbor");
    f.runtime.Step(0.016f);
    EXPECT_TRUE(again.IsFailed());
    EXPECT_NE(again.error().find("not loaded"), std::string::npos);
}

TEST(SceneLoadTest, ActiveSceneMovingObjectsAndObjectsKeptAcrossLoads) {
    SceneFixture f;
    f.scenes->LoadScene("Harbor");
    f.scenes->LoadScene("Level");
    f.runtime.Step(0.016f);
    EXPECT_TRUE(f.scenes->SetActiveScene("Level"));
    EXPECT_EQ(f.scenes->ActiveSceneName(), "Level");
    EXPECT_FALSE(f.scenes->SetActiveScene("Atlantis"));
    // New objects go to the active scene, which is why Level was made active first.
    GameObject& spawned = f.runtime.CreateGameObject("Spawned");
    EXPECT_EQ(spawned.scene(), f.scenes->FindLoaded("Level"));

    GameObject* dock = f.Find("Dock");
    ASSERT_TRUE(f.scenes->MoveToScene(*dock, "Level"));
    GameObject* boss = f.Find("Boss");
    f.scenes->KeepAcrossLoads(*boss);
    // Taken before the unload, while the three objects still exist.
    Ref<GameObject> dockRef(dock), bossRef(boss), shipRef(f.Find("Ship"));
    f.scenes->UnloadScene("Harbor");
    EXPECT_FALSE(shipRef);
    EXPECT_TRUE(dockRef) << "moved to the level scene";
    EXPECT_TRUE(bossRef) << "kept across loads";
    // This unloads Level, and with it the dock that was moved there. The boss kept from the first
    // Harbor survives a second time, next to the objects of the newly built one.
    f.scenes->LoadScene("Harbor", engine::LoadMode::Single);
    EXPECT_FALSE(dockRef) << "a single load unloads the other scenes";
    EXPECT_TRUE(bossRef);
    EXPECT_EQ(f.scenes->LoadedScenes(), std::vector<std::string>{"Harbor"});
}

TEST(SceneLoadTest, LoadingASceneTwiceIsRefused) {
    SceneFixture f;
    f.scenes->LoadScene("Level");
    EXPECT_THROW(f.scenes->LoadScene("Level"), engine::SceneError);
    EXPECT_EQ(f.scenes->LoadedScenes().size(), 1u);

    auto first = f.scenes->LoadSceneAsync("Harbor");
    // The request is accepted and fails only on its own task; the first load is not disturbed by
    // it.
    auto second = f.scenes->LoadSceneAsync("Harbor");
    f.runtime.Step(0.016f);
    f.runtime.Step(0.016f);
    EXPECT_TRUE(first.IsDone()) << first.error();
    EXPECT_TRUE(second.IsFailed());
    EXPECT_EQ(f.runtime.scenes().size(), 3u) << "the default scene, Level and one Harbor";
}

TEST(SceneLoadTest, FirstObjectInLoadedScenesBinding) {
    SceneFixture f;
    f.scenes->LoadScene("Harbor");
    auto scene = engine::DiContainer::Create("check", f.project);
    scene->Bind<Counter>().FromMethod(engine::FromLoadedScenes<Counter>(*f.scenes)).AsCached();
    EXPECT_EQ(&scene->Resolve<Counter>(), f.Find("Flag")->GetComponent<Counter>())
        << "inactive objects count";
    // SpeedConfig is an asset, not a component, so the search through the scenes finds none, and
    // Resolve reports that by throwing.
    auto empty = engine::DiContainer::Create("empty");
    empty->Bind<SpeedConfig>().FromMethod(engine::FromLoadedScenes<SpeedConfig>(*f.scenes));
    EXPECT_THROW(empty->Resolve<SpeedConfig>(), engine::DiError);
}

} // namespace
