/*
 * Checks the life of a scene-bound manager's static instance: who becomes it, what happens to a
 * second one, and when it is forgotten or found again. Instance() searches the active objects when
 * nothing is registered, HasInstance() only reports what is registered, and Instance(nullptr)
 * clears the registration. As this state is static, the fixture clears it after each test.
 */
#include "_OstrelCommon/Scripts/Managers/Manager.h"

#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

class Settings final : public engine::Cloneable<Settings, Manager<Settings>> {
public:
    int initialized = 0;

protected:
    void Initialize() override { ++initialized; }
};

class ManagerTest : public ::testing::Test {
protected:
    // Runs before runtime_ is destroyed, so no registration is carried over to the next test's
    // runtime.
    ~ManagerTest() override { Settings::Instance(nullptr); }
    engine::Runtime runtime_;
};

TEST_F(ManagerTest, OfTwoInstancesInOneSceneTheFirstSurvivesAndTheOtherDestroysItsObject) {
    engine::GameObject& root = runtime_.CreateGameObject("Root");
    // Under an inactive root neither component wakes when it is added. Activating the root then
    // wakes both in one go, as when a scene is loaded.
    root.SetActive(false);
    engine::GameObject& first = runtime_.CreateGameObject("First");
    engine::GameObject& second = runtime_.CreateGameObject("Second");
    first.transform().SetParent(&root.transform());
    second.transform().SetParent(&root.transform());
    Settings& kept = first.AddComponent<Settings>();
    Settings& duplicate = second.AddComponent<Settings>();

    root.SetActive(true);
    runtime_.Step(0.016f);

    EXPECT_EQ(Settings::Instance(), &kept);
    EXPECT_EQ(kept.initialized, 1);
    EXPECT_EQ(runtime_.Find("Second"), nullptr) << "the duplicate's object is destroyed";
    // Only silences the unused-variable warning. The object behind this reference is gone by now
    // and must not be read.
    static_cast<void>(duplicate);
}

TEST_F(ManagerTest, WithoutAnInstanceEveryReadSearchesAndHasInstanceNeverDoes) {
    EXPECT_EQ(Settings::Instance(), nullptr);
    EXPECT_FALSE(Settings::HasInstance());

    engine::GameObject& holder = runtime_.CreateGameObject("Holder");
    Settings& settings = holder.AddComponent<Settings>();
    // Woke at once and registered itself; the instance was set by its creation step.
    EXPECT_TRUE(Settings::HasInstance());
    Settings::Instance(nullptr);
    EXPECT_FALSE(Settings::HasInstance()) << "HasInstance does not search";
    EXPECT_EQ(Settings::Instance(), &settings) << "Instance searches again";
    EXPECT_TRUE(Settings::HasInstance());
}

TEST_F(ManagerTest, ADestroyedOrQuitInstanceIsForgotten) {
    engine::GameObject& holder = runtime_.CreateGameObject("Holder");
    Settings& settings = holder.AddComponent<Settings>();
    // Quitting drops the registration but leaves the component alive, which is why the next
    // Instance() finds the same object again.
    settings.OnApplicationQuit();
    EXPECT_FALSE(Settings::HasInstance());

    EXPECT_EQ(Settings::Instance(), &settings);
    runtime_.DestroyImmediate(holder);
    EXPECT_FALSE(Settings::HasInstance());
    EXPECT_EQ(Settings::Instance(), nullptr);
}

TEST_F(ManagerTest, AnInactiveComponentIsNotFoundBySearch) {
    engine::GameObject& holder = runtime_.CreateGameObject("Holder");
    holder.AddComponent<Settings>();
    Settings::Instance(nullptr);
    holder.SetActive(false);
    EXPECT_EQ(Settings::Instance(), nullptr);
    // Waking happened earlier, so the check below holds whether activation or the search brings
    // the instance back.
    holder.SetActive(true);
    EXPECT_NE(Settings::Instance(), nullptr);
}

} // namespace
} // namespace Ostrel::Common
