/*
 * Checks a manager that outlives its scene: the first instance moves to the persistent scene, and
 * a later one is destroyed together with its object before it initializes. Weak references are
 * used to look at objects that may be gone. Once the instance is destroyed the static handle reads
 * null, and an active replacement can take its place.
 */
#include "_OstrelCommon/Scripts/Managers/PersistentManager.h"

#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

class Keeper final : public engine::Cloneable<Keeper, PersistentManager<Keeper>> {
public:
    int initialized = 0;
    static inline int initializations = 0; // of every Keeper

protected:
    void Initialize() override {
        ++initialized;
        ++initializations;
    }
};

TEST(PersistentManager, TheFirstInstanceSurvivesSceneChangesAndALaterOneGoes) {
    // The counter is static and shared by all tests in the process, so it has to start from zero
    // here.
    Keeper::initializations = 0;
    engine::Runtime runtime;
    const engine::SceneId level = runtime.CreateScene("Level");
    // New objects go into the active scene, so both managers start out in the level that is
    // destroyed below.
    runtime.SetActiveScene(level);
    engine::GameObject& first = runtime.CreateGameObject("First");
    Keeper& kept = first.AddComponent<Keeper>();
    // A Ref turns false once its target is destroyed, so it can be tested afterwards; a plain
    // reference would dangle.
    const engine::Ref<engine::GameObject> second(runtime.CreateGameObject("Second"));
    const engine::Ref<Keeper> duplicate(second->AddComponent<Keeper>());
    runtime.Step(0.1f);
    EXPECT_EQ(Keeper::Instance(), &kept);
    EXPECT_EQ(kept.initialized, 1);
    EXPECT_EQ(Keeper::initializations, 1); // the duplicate never initialized
    EXPECT_FALSE(duplicate);
    EXPECT_FALSE(second);
    // Being in the persistent scene is what lets the object survive DestroyScene(level).
    EXPECT_EQ(first.scene(), runtime.persistentScene());

    const engine::Ref<engine::GameObject> firstRef(first);
    runtime.DestroyScene(level);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(Keeper::Instance(), &kept);
}

TEST(PersistentManager, ADestroyedInstanceIsReplacedByASearchAtTheNextRead) {
    engine::Runtime runtime;
    engine::GameObject& first = runtime.CreateGameObject("First");
    first.AddComponent<Keeper>();
    runtime.Step(0.1f);
    runtime.DestroyImmediate(first);
    EXPECT_FALSE(Keeper::HasInstance()); // the handle reads null, never dangles
    EXPECT_EQ(Keeper::Instance(), nullptr);

    engine::GameObject& later = runtime.CreateGameObject("Later");
    later.SetActive(false);
    Keeper& replacement = later.AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), nullptr); // inactive objects are not found
    later.SetActive(true);                  // wakes: becomes the instance
    EXPECT_EQ(Keeper::Instance(), &replacement);
}

} // namespace
} // namespace Ostrel::Common
