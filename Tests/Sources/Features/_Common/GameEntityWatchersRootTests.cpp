/*
 * Checks that a watchers root passes its object's entity to the watchers on itself and its
 * children, and tells them to stop when it is destroyed. Recording watchers write each call with
 * their object's name into one shared list, so a single comparison covers who was called and in
 * which order.
 */
#include "Sources/Features/_Common/Views/GameEntityWatchersRoot.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel {
namespace {

class RecordingWatcher : public engine::Cloneable<RecordingWatcher, engine::Behaviour>,
                         public IWatcher<GameEntity> {
public:
    void Watch(GameEntity& entity) override {
        calls->push_back("watch " + gameObject().name());
        watched = &entity;
    }
    void StopWatching() override { calls->push_back("stop " + gameObject().name()); }

    // Has to be set before the first call arrives, as both methods write through it unchecked.
    // AddWatcher does so right after adding the component.
    std::vector<std::string>* calls = nullptr;
    GameEntity* watched = nullptr;
};

class GameEntityWatchersRootTest : public ::testing::Test, protected Testing::BridgeWorld {
protected:
    RecordingWatcher& AddWatcher(engine::GameObject& object) {
        auto& watcher = object.AddComponent<RecordingWatcher>();
        watcher.calls = &watchCalls_;
        return watcher;
    }
    std::vector<std::string> watchCalls_;
};

TEST_F(GameEntityWatchersRootTest, ActiveWatchersFollowTheEntityAndADestroyedOneIsSkipped) {
    engine::GameObject& ship = runtime.CreateGameObject("Ship");
    engine::GameObject& mast = runtime.CreateGameObject("Mast");
    engine::GameObject& hidden = runtime.CreateGameObject("Hidden");
    engine::GameObject& flag = runtime.CreateGameObject("Flag");
    mast.transform().SetParent(&ship.transform());
    hidden.transform().SetParent(&ship.transform());
    flag.transform().SetParent(&ship.transform());
    // Deactivated before the root and the bridge start, so it is already inactive when the
    // watchers are looked up.
    hidden.SetActive(false);
    ship.AddComponent<GameEntityWatchersRoot>();
    RecordingWatcher& onShip = AddWatcher(ship);
    AddWatcher(mast);
    AddWatcher(hidden);
    AddWatcher(flag);
    SceneObjectEntity& goe = AddBridge(ship);
    // The first step creates the entity and hands it to the watchers.
    runtime.Step(0.02f);
    ASSERT_NE(goe.entity(), nullptr);
    EXPECT_EQ(onShip.watched, goe.entity());
    EXPECT_EQ(watchCalls_, (std::vector<std::string>{"watch Ship", "watch Mast", "watch Flag"}))
        << "inactive objects are not searched";

    watchCalls_.clear();
    // The flag goes first, while the root still has it among its watchers. The root must then pass
    // over it, so no stop for the flag appears in the list.
    runtime.DestroyImmediate(flag);
    runtime.DestroyImmediate(ship);
    EXPECT_EQ(watchCalls_, (std::vector<std::string>{"stop Ship", "stop Mast"}));
}

} // namespace
} // namespace Ostrel
