/*
 * Runs levels of the booted game frame by frame and checks how a run ends, what it pays and how
 * the crew is bought, replaced and cleared away. Tests request a level through the level service
 * and step until it is under way, then play on to its end or create spawn requests by hand. Those
 * requests are entities that the game's systems pick up when a frame runs, so a frame must be
 * stepped before the result is read. Coins of the run and coins of the player's account are kept
 * apart and checked separately.
 */
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Shop/Views/ShopButtons.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Levels/LevelFlowWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Testing::kFrame;

// Boots the real content with progress in memory and plays levels of the default track.
class RunFlowTest : public Testing::LevelFlowTest {
protected:
    void SetUp() override { Boot(); }

    PersistentResourcesService& Account() { return ResolveInCore<PersistentResourcesService>(); }
    // Coins of the current run; a resource without an entry in the map counts as 0.
    int RunCoins() {
        const auto& map = contexts_.meta().roundResources().value;
        auto found = map->find(ResourceType::SoftCurrency);
        return found == map->end() ? 0 : found->second;
    }
    // Loads the level and plays it to its end; the seconds spent in Gameplay.
    float Play(int level) {
        Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, level));
        // A googletest ASSERT cannot be used in a function that returns a value. If Gameplay is
        // not reached, the loop below is skipped, the result is 0 seconds and the caller's check
        // for GameOver has to catch it.
        EXPECT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 10.0f));
        float seconds = 0.0f;
        // The cap of 120 simulated seconds keeps a level that does not end from hanging the test,
        // so the state can still be Gameplay on return.
        while (State() == GameState::Gameplay && seconds < 120.0f) {
            // The merchant's shop holds the time until it is skipped.
            if (contexts_.meta().hasGameSubState() &&
                contexts_.meta().gameSubState().current == GameSubState::PerkPick)
                if (auto* skip = runtime_.FindObjectOfType<SkipChoiceButton>())
                    skip->Click();
            runtime_.Step(kFrame);
            seconds += kFrame;
        }
        // Two more frames give the work that follows the end of the level time to run before
        // callers read the results and the account.
        Frames(2);
        return seconds;
    }
};

TEST_F(RunFlowTest, TheShipReachesTheFinishOfTheFirstLevelAndThePlayerIsPaid) {
    const int before = Account().GetAmount(ResourceType::SoftCurrency);
    const float seconds = Play(0);
    ASSERT_EQ(State(), GameState::GameOver);
    EXPECT_EQ(contexts_.meta().gameResult().value, GameResult::Success);
    // Passive income of 2 a second, plus what the enemies killed on the way paid.
    EXPECT_GE(RunCoins(), static_cast<int>(2.0f * seconds) - 1);
    // The reward of 20 is the whole change: coins earned in the run are not carried over to the
    // account.
    EXPECT_EQ(Account().GetAmount(ResourceType::SoftCurrency), before + 20);
    ASSERT_TRUE(contexts_.game().isCaptain());
    EXPECT_GT(contexts_.game().captainEntity()->health().value, 0);
}

TEST_F(RunFlowTest, WithoutACrewTheSecondLevelKillsTheCaptainAndPaysTheFailRewardOnce) {
    const int before = Account().GetAmount(ResourceType::SoftCurrency);
    Play(1);
    ASSERT_EQ(State(), GameState::GameOver);
    EXPECT_EQ(contexts_.meta().gameResult().value, GameResult::Failure);
    ASSERT_TRUE(contexts_.game().isCaptain());
    EXPECT_EQ(contexts_.game().captainEntity()->health().value, 0);
    EXPECT_TRUE(contexts_.game().captainEntity()->isDead());
    // A reward paid again during these frames would lift the account above the 5 expected below.
    Frames(30);
    EXPECT_EQ(Account().GetAmount(ResourceType::SoftCurrency), before + 5);
}

TEST_F(RunFlowTest, BoughtUnitsFillFreeSlotsThenReplaceOne) {
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 10.0f));
    // Both are references to the groups, so their counts follow the game from frame to frame
    // without a new query.
    auto& slots = contexts_.game().GetGroup(GameMatcher::UnitSlot());
    auto& units = contexts_.game().GetGroup(GameMatcher::Unit());
    auto request = [&](int count) {
        for (int i = 0; i < count; ++i)
            contexts_.game().CreateEntity()->isSpawnUnitRequest(true);
        Frames(1);
    };
    auto filled = [&] {
        int count = 0;
        // A unitEntityID of -1 marks a slot without a unit.
        for (GameEntity* slot : slots)
            count += slot->unitSlot().unitEntityID != -1 ? 1 : 0;
        return count;
    };
    ASSERT_EQ(slots.count(), 6u);
    request(2);
    EXPECT_EQ(filled(), 2);
    EXPECT_EQ(units.count(), 2u);
    for (GameEntity* unit : units) {
        EXPECT_TRUE(unit->hasSlotID());
        EXPECT_TRUE(unit->hasAttackPower());
        EXPECT_EQ(unit->upgradeLevel().value, -1);
    }
    request(4);
    ASSERT_EQ(filled(), 6);
    // The six ids are noted so that the units can be told apart after the seventh purchase: five
    // known ones must remain beside one new.
    std::vector<int> before;
    for (GameEntity* unit : units)
        before.push_back(unit->entityId().value);
    request(1);
    EXPECT_EQ(units.count(), 6u) << "a full ship replaces one unit";
    int kept = 0;
    for (GameEntity* unit : units)
        kept += std::count(before.begin(), before.end(), unit->entityId().value) > 0 ? 1 : 0;
    EXPECT_EQ(kept, 5);
    // The link runs both ways: the slot names its unit and the unit names its slot. A replacement
    // has to renew both sides, or this check fails.
    for (GameEntity* slot : slots) {
        GameEntity* unit = nullptr;
        for (GameEntity* candidate : units)
            if (candidate->entityId().value == slot->unitSlot().unitEntityID)
                unit = candidate;
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->slotID().value, slot->entityId().value);
    }
    EXPECT_EQ(contexts_.game().GetGroup(GameMatcher::SpawnUnitRequest()).count(), 0u);
}

TEST_F(RunFlowTest, AUnitBoughtWithNoSlotOnTheShipIsAnErrorAndNoUnit) {
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 10.0f));
    // RemoveUnitSlot takes the entity out of the UnitSlot group, so the loop walks the list from
    // GetEntities and not the group itself.
    for (GameEntity* slot : contexts_.game().GetGroup(GameMatcher::UnitSlot()).GetEntities())
        slot->RemoveUnitSlot();
    const std::size_t errorsBefore = logSink_->Count(engine::LogLevel::Error);
    contexts_.game().CreateEntity()->isSpawnUnitRequest(true);
    Frames(1);
    EXPECT_EQ(contexts_.game().GetGroup(GameMatcher::Unit()).count(), 0u);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), errorsBefore + 1);
    EXPECT_EQ(State(), GameState::Gameplay);
}

TEST_F(RunFlowTest, ARestartWithACrewOutLeavesNothingOfTheOldRunInThePool) {
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 10.0f));
    auto& pool = host_->scenes().ContainerOf("Core")->Resolve<GameplayObjectPoolService>();
    for (int i = 0; i < 3; ++i)
        contexts_.game().CreateEntity()->isSpawnUnitRequest(true);
    Frames(1);
    ASSERT_EQ(contexts_.game().GetGroup(GameMatcher::Unit()).count(), 3u);
    // At least 3, which leaves room for objects other than the crew that the pool may have handed
    // out.
    ASSERT_GE(pool.SpawnedCount(), 3u);
    Levels().RequestLevelRestart();
    // Leaving Gameplay is awaited first; otherwise the second wait could be met at once by the old
    // run.
    ASSERT_TRUE(StepUntil([&] { return State() != GameState::Gameplay; }, 10.0f));
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 10.0f));
    // The old crew went back to the pool at the reset; the new run starts without one.
    EXPECT_EQ(contexts_.game().GetGroup(GameMatcher::Unit()).count(), 0u);
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
}

TEST_F(RunFlowTest, TheCaptainStartsAtFullHealthStampedWithTheEngineTime) {
    Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 0));
    FrameTimer& timer = host_->scenes().ContainerOf("Core")->Resolve<FrameTimer>();
    float stampedAt = -1.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Each check overwrites the time, so on success it holds that of the first check that
            // finds the captain with its stamp.
            stampedAt = timer.ScaledTime();
            return contexts_.game().isCaptain() && contexts_.game().captainEntity()->hasLastAttackTimestamp();
        },
        10.0f));
    GameEntity* captain = contexts_.game().captainEntity();
    EXPECT_EQ(captain->health().value, 100);
    EXPECT_EQ(captain->maxHealth().value, 100);
    EXPECT_TRUE(captain->hasLastAttackTimestamp());
    // Stamped in the frame that made the captain, the one that ended at stampedAt.
    EXPECT_FLOAT_EQ(captain->lastAttackTimestamp().value, stampedAt);
}

} // namespace
} // namespace Ostrel
