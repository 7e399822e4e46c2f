/*
 * Checks that the isSaveLoaded flag in the meta context tracks whether the storage has a current
 * save, and that the system and the storage can be destroyed in either order. A test prepares the
 * recording storage and then calls Start, which builds the system, hands it the storage and leaves
 * it subscribed. From then on Load and UnloadCurrent on the storage reach the flag through that
 * subscription, and CurrentSaveChangedCount shows how many subscriptions are registered.
 */
#include "Sources/Features/Saves/Systems/ContextSaveLoadedSyncSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class ContextSaveLoadedSyncSystemTest : public ::testing::Test {
protected:
    // Not run from SetUp, so that a test can first put the storage in the state the system should
    // find when it starts.
    void Start() {
        system_ = std::make_unique<ContextSaveLoadedSyncSystem>(contexts_);
        system_->Init(*storage_);
        system_->Initialize();
    }

    Contexts contexts_;
    // Declared before system_, so a test that resets neither destroys the system first, while the
    // storage and the contexts still exist.
    std::unique_ptr<test::RecordingStorageService> storage_ =
        std::make_unique<test::RecordingStorageService>();
    std::unique_ptr<ContextSaveLoadedSyncSystem> system_;
};

TEST_F(ContextSaveLoadedSyncSystemTest, TheFlagFollowsTheCurrentSave) {
    storage_->CreateNew("first");
    Start();
    EXPECT_FALSE(contexts_.meta().isSaveLoaded()) << "no save is current yet";

    storage_->Load("first");
    EXPECT_TRUE(contexts_.meta().isSaveLoaded());
    storage_->UnloadCurrent();
    EXPECT_FALSE(contexts_.meta().isSaveLoaded());
}

TEST_F(ContextSaveLoadedSyncSystemTest, ADestroyedSystemIsNeverCalledAgain) {
    storage_->CreateNew("first");
    Start();
    // Without this check, the zero below could also mean that the system had never subscribed.
    ASSERT_EQ(storage_->CurrentSaveChangedCount(), 1u);

    system_.reset();
    EXPECT_EQ(storage_->CurrentSaveChangedCount(), 0u);
    storage_->Load("first");
    EXPECT_FALSE(contexts_.meta().isSaveLoaded()) << "nothing reached the destroyed system";
}

// The storage lives in the project container and the system in the core scene,
// but nothing may depend on which goes first.
TEST_F(ContextSaveLoadedSyncSystemTest, ASubscriptionOutlivingItsStorageTouchesNothing) {
    storage_->StartWithCurrentSave();
    Start();
    struct Counter {
        int calls = 0;
        // NOLINTNEXTLINE(performance-unnecessary-value-param): the subscription's callback signature
        void OnChanged(std::shared_ptr<ISave>) { ++calls; }
    } counter;
    CurrentSaveChangedSubscription subscription =
        storage_->SubscribeCurrentSaveChanged({&counter, &Counter::OnChanged});
    ASSERT_TRUE(subscription.IsSubscribed());
    ASSERT_EQ(storage_->CurrentSaveChangedCount(), 2u);

    // Both subscriptions, the system's and the counter's, now outlive the storage they were made
    // on.
    storage_.reset();
    EXPECT_FALSE(subscription.IsSubscribed());
    subscription.Unsubscribe();
    system_.reset(); // the system's own subscription sees the storage gone as well
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(ContextSaveLoadedSyncSystemTest, InitialisingAgainKeepsOneRegistration) {
    Start();
    // A second registration would raise the count to 2 and run the handler twice for one change of
    // save.
    system_->Initialize();
    EXPECT_EQ(storage_->CurrentSaveChangedCount(), 1u);
}

} // namespace
} // namespace Ostrel
