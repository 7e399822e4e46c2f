/*
 * Plays whole merges in the booted game, from purchase to merged unit. Buy puts spawn requests
 * into the game context, a frame turns them into units and marks a group of three, and
 * RequestMerge stands in for the click on a card by adding the request itself. The tests then let
 * time run and look at what is left: units, slot links, marks, time scale and log. A request needs
 * a picked unit, so a group must have formed before RequestMerge is called.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Levels/LevelFlowWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Testing::kFrame;

// The real content on the first level, with progress where merging is open
// (level 2); bought units are all of the first evolution level.
class MergeFlowTest : public Testing::LevelFlowTest {
protected:
    void SetUp() override {
        Boot();
        // A fatal assertion in a helper returns from that helper alone, so SetUp has to ask for
        // the failure itself before it goes on.
        if (HasFatalFailure())
            return;
        // Both numbers are zero-based, so index 1 is level 2, while the load below asks for index
        // 0, the first level.
        Progress(0, 1);
        if (HasFatalFailure())
            return;
        Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, 0));
        // The load takes many steps. If Gameplay is not reached within the limit, the collected
        // errors are printed with the failure.
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Gameplay; }, 10.0f)) << Errors();
    }

    // All requests exist before the one frame runs, so Buy(3) spawns three units in the same step.
    void Buy(int count) {
        for (int i = 0; i < count; ++i)
            contexts_.game().CreateEntity()->isSpawnUnitRequest(true);
        Frames(1);
    }
    // What a chosen card asks for: the first unit of the picked unit's next level.
    std::shared_ptr<UnitConfig> RequestMerge() {
        // ASSERT macros cannot be used in a function that returns a value, hence the soft check
        // followed by a null return.
        GameEntity* picked = contexts_.game().pickedEntity();
        EXPECT_NE(picked, nullptr);
        if (picked == nullptr)
            return nullptr;
        // Null here means that the picked unit's level has no next one to merge into.
        const auto* next =
            ResolveInCore<UnitsService>().GetEvolutionAlternatives(picked->unit().config.get());
        EXPECT_NE(next, nullptr);
        if (next == nullptr)
            return nullptr;
        contexts_.game().CreateEntity()->AddMergeRequest(next->front());
        return next->front();
    }
    std::vector<GameEntity*> Units() { return contexts_.game().GetGroup(GameMatcher::Unit()).GetEntities(); }
    std::vector<GameEntity*> Candidates() {
        return contexts_.game().GetGroup(GameMatcher::MergeCandidate()).GetEntities();
    }
    // Matches the slot id kept on the unit with the slot's own entity id; null if no slot has it.
    GameEntity* SlotOf(const GameEntity& unit) {
        for (GameEntity* slot : contexts_.game().GetGroup(GameMatcher::UnitSlot()))
            if (slot->entityId().value == unit.slotID().value)
                return slot;
        return nullptr;
    }
};

TEST_F(MergeFlowTest, ThreeUnitsMergeIntoTheChosenOneOnThePickedSlot) {
    Buy(3);
    ASSERT_EQ(Candidates().size(), 3u);
    GameEntity* picked = contexts_.game().pickedEntity();
    ASSERT_NE(picked, nullptr);
    // The slots are looked up before the merge, while the three units that lead to them still
    // exist.
    GameEntity* pickedSlot = SlotOf(*picked);
    std::vector<GameEntity*> otherSlots;
    for (GameEntity* unit : Candidates())
        if (unit != picked)
            otherSlots.push_back(SlotOf(*unit));
    ASSERT_EQ(otherSlots.size(), 2u);
    ResolveInCore<FrameTimer>().TimeScale(0.0f); // as the open window leaves it
    const auto target = RequestMerge();
    Frames(1);
    // Handling the request sets time running again, and the wait below relies on that.
    EXPECT_FLOAT_EQ(ResolveInCore<FrameTimer>().TimeScale(), 1.0f);
    Seconds(0.6f);
    const auto units = Units();
    ASSERT_EQ(units.size(), 1u);
    GameEntity* merged = units.front();
    EXPECT_EQ(merged->unit().config, target);
    // The link is checked from both ends: the unit names the slot and the slot names the unit. The
    // slots of the two used-up units must be back at -1, which means empty.
    EXPECT_EQ(merged->slotID().value, pickedSlot->entityId().value);
    EXPECT_EQ(pickedSlot->unitSlot().unitEntityID, merged->entityId().value);
    for (GameEntity* slot : otherSlots)
        EXPECT_EQ(slot->unitSlot().unitEntityID, -1);
    EXPECT_FALSE(contexts_.game().isPicked());
    EXPECT_TRUE(Candidates().empty());
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
}

TEST_F(MergeFlowTest, NineFirstLevelUnitsChainIntoOneThirdLevelUnit) {
    // Purchases 3, 6 and 9 each complete a first-level group. The ninth also leaves three
    // second-level units, which form a group of their own, so the inner loop runs twice there: 9
    // units become 3, then 1.
    for (int bought = 0; bought < 9; ++bought) {
        Buy(1);
        // Each group is merged as soon as it forms, the merged unit's own one included.
        while (contexts_.game().isPicked()) {
            RequestMerge();
            Seconds(0.6f);
        }
    }
    const auto units = Units();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FALSE(ResolveInCore<UnitsService>().HasNextEvolution(units.front()->unit().config.get()))
        << units.front()->unit().config->name << " is not of the last level";
    EXPECT_EQ(units.front()->unit().config->name, "COOK");
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
}

TEST_F(MergeFlowTest, CandidatesStillThereWhenTheTimerFiresGoBeforeTheMergedUnitArrives) {
    Buy(3);
    GameEntity* picked = contexts_.game().pickedEntity();
    ASSERT_NE(picked, nullptr);
    engine::Transform* slide = picked->transform().instance.Get();
    RequestMerge();
    // One frame starts the slide, so that there is a tween on this transform for Kill to count.
    Frames(1);
    // Something else took the picked unit's slide off its transform.
    ASSERT_GT(ResolveInCore<engine::tween::TweenManager>().Kill(slide), 0);
    Seconds(0.6f);
    const auto units = Units();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FALSE(units.front()->isPicked())
        << "the old picked unit is gone, not a partner of the next search";
    EXPECT_FALSE(contexts_.game().isPicked());
}

TEST_F(MergeFlowTest, TwoRequestsInOneStepMergeOnce) {
    Buy(3);
    RequestMerge();
    // Both requests are made before a frame runs, so they meet in the same step.
    RequestMerge();
    Frames(1);
    Seconds(0.6f);
    EXPECT_EQ(Units().size(), 1u);
    // The extra second would show a second merge that comes late.
    Seconds(1.0f);
    EXPECT_EQ(Units().size(), 1u);
    EXPECT_TRUE(logSink_->Contains("only the first is merged"));
}

TEST_F(MergeFlowTest, ARequestAfterThePickedUnitWasReplacedIsDropped) {
    Buy(3);
    GameEntity* picked = contexts_.game().pickedEntity();
    ASSERT_NE(picked, nullptr);
    RequestMerge();
    ResolveInCore<FrameTimer>().TimeScale(0.0f);
    // A purchase on a full ship took the picked unit back to the pool.
    SlotOf(*picked)->ReplaceUnitSlot(-1);
    // The slot is cleared first because SlotOf needs the slot id of the unit that is taken away
    // here.
    ResolveInCore<GameplayObjectPoolService>().Despawn(*picked->sceneObject().instance.Get());
    Frames(1);
    EXPECT_FLOAT_EQ(ResolveInCore<FrameTimer>().TimeScale(), 1.0f);
    EXPECT_TRUE(Candidates().empty());
    EXPECT_FALSE(contexts_.game().isPicked());
    Seconds(1.0f);
    EXPECT_EQ(Units().size(), 2u) << "nothing was merged";
    EXPECT_TRUE(logSink_->Contains("no unit is picked"));
    // The next purchase searches afresh.
    Buy(1);
    // Two units were left, so one more purchase makes three again.
    EXPECT_EQ(Candidates().size(), 3u);
}

} // namespace
} // namespace Ostrel
