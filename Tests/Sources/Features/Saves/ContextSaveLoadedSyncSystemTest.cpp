#include "Sources/Features/Saves/Systems/ContextSaveLoadedSyncSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class ContextSaveLoadedSyncSystemTest : public ::testing::Test {
protected:
    void Start() {
        system = std::make_unique<ContextSaveLoadedSyncSystem>(contexts);
        system->Init(*storage);
        system->Initialize();
    }

    Contexts contexts;
    std::unique_ptr<test::RecordingStorageService> storage =
        std::make_unique<test::RecordingStorageService>();
    std::unique_ptr<ContextSaveLoadedSyncSystem> system;
};

TEST_F(ContextSaveLoadedSyncSystemTest, TheFlagFollowsTheCurrentSave) {
    storage->CreateNew("first");
    Start();
    EXPECT_FALSE(contexts.meta().isSaveLoaded()) << "no save is current yet";

    storage->Load("first");
    EXPECT_TRUE(contexts.meta().isSaveLoaded());
    storage->UnloadCurrent();
    EXPECT_FALSE(contexts.meta().isSaveLoaded());
}

TEST_F(ContextSaveLoadedSyncSystemTest, ADestroyedSystemIsNeverCalledAgain) {
    storage->CreateNew("first");
    Start();
    ASSERT_EQ(storage->CurrentSaveChangedCount(), 1u);

    system.reset();
    EXPECT_EQ(storage->CurrentSaveChangedCount(), 0u);
    storage->Load("first");
    EXPECT_FALSE(contexts.meta().isSaveLoaded()) << "nothing reached the destroyed system";
}

// The storage lives in the project container and the system in the core scene,
// but nothing may depend on which goes first.
TEST_F(ContextSaveLoadedSyncSystemTest, ASubscriptionOutlivingItsStorageTouchesNothing) {
    storage->StartWithCurrentSave();
    Start();
    struct Counter {
        int calls = 0;
        void OnChanged(std::shared_ptr<ISave>) { ++calls; }
    } counter;
    CurrentSaveChangedSubscription subscription =
        storage->SubscribeCurrentSaveChanged({&counter, &Counter::OnChanged});
    ASSERT_TRUE(subscription.IsSubscribed());
    ASSERT_EQ(storage->CurrentSaveChangedCount(), 2u);

    storage.reset();
    EXPECT_FALSE(subscription.IsSubscribed());
    subscription.Unsubscribe();
    system.reset(); // the system's own subscription sees the storage gone as well
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(ContextSaveLoadedSyncSystemTest, InitialisingAgainKeepsOneRegistration) {
    Start();
    system->Initialize();
    EXPECT_EQ(storage->CurrentSaveChangedCount(), 1u);
}

} // namespace
} // namespace Ostrel
