/*
 * Checks how the scene manager hands out templates: one shared prototype per id that stays asleep,
 * and separate awake copies of it placed in the active scene. Each test builds its own
 * SceneFixture and works through its scenes member.
 */
#include "Engine/Di/GameObjectInjection.h"
#include "Tests/Engine/Scene/SceneTestTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace test_scene;
using engine::GameObject;

TEST(TemplateTest, TemplateIsLoadedOnceByIdAndNeverWakes) {
    SceneFixture f;
    GameObject& prototype = f.scenes->Template("Templates/Enemy");
    EXPECT_EQ(&prototype, &f.scenes->Template("Templates/Enemy"));
    // The prototype's own flag is on and only its place in the hierarchy keeps it inactive, so its
    // Recorder never wakes.
    EXPECT_TRUE(prototype.activeSelf());
    EXPECT_FALSE(prototype.activeInHierarchy());
    EXPECT_FALSE(prototype.GetComponent<Recorder>()->hasAwoken());
    EXPECT_EQ(f.scenes->FindFirstInLoadedScenes<Recorder>(), nullptr) << "templates are in no loaded scene";
}

TEST(TemplateTest, InstantiatedCopyLivesInTheActiveSceneAndPointsIntoItself) {
    SceneFixture f;
    f.scenes->LoadScene("Level");
    f.scenes->SetActiveScene("Level");
    GameObject& copy = f.scenes->Instantiate("Templates/Enemy");
    EXPECT_EQ(copy.scene(), f.scenes->FindLoaded("Level"));
    EXPECT_EQ(copy.transform().parent(), nullptr);
    EXPECT_TRUE(copy.activeInHierarchy());
    auto* recorder = copy.GetComponent<Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->hasAwoken());
    EXPECT_EQ(recorder->count, 2);
    ASSERT_EQ(copy.transform().children().size(), 1u);
    // The reference must follow the copy: buddy has to be the copy's own child, not the child of
    // the shared prototype.
    EXPECT_EQ(recorder->buddy.Get(), &copy.transform().children()[0]->gameObject());

    engine::InjectGameObject(*f.scenes->ContainerOf("Level"), copy);
    EXPECT_EQ(recorder->injectedLabel, "none");
    EXPECT_EQ(recorder->log, f.events.get());

    GameObject& second = f.scenes->Instantiate("Templates/Enemy", &copy.transform());
    EXPECT_EQ(second.transform().parent(), &copy.transform());
}

TEST(TemplateTest, UnknownTemplateThrowsAndLeavesNothing) {
    SceneFixture f;
    EXPECT_THROW(f.scenes->Template("Templates/Kraken"), engine::AssetError);
    // Counted after a first failed lookup, so objects that such a lookup might create just once
    // are not taken for leftovers of the second.
    const std::size_t before = f.runtime.objectCount();
    EXPECT_THROW(f.scenes->Template("Templates/Kraken"), engine::AssetError);
    EXPECT_EQ(f.runtime.objectCount(), before);
}

} // namespace
