/*
 * Checks which units get marked for a merge and which one is picked, with bare entities and a
 * small hand-made set of rules. Tests add units, call Step and read the marks; Step first releases
 * a group that lost a member and then runs the search. A search starts from a newly added unit,
 * needs merging to be unlocked and does nothing while a unit is picked. The fixture therefore
 * keeps level progress next to the units, so that a test can lock merging again.
 */
#include "Engine/Core/Random.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Merging/Systems/DissolveBrokenMergeGroupSystem.h"
#include "Sources/Features/Merging/Systems/FindUnitsToMergeSystem.h"
#include "Sources/Features/Merging/Systems/MergeUnitsSystem.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Config = std::shared_ptr<UnitConfig>;

// Each call makes a separate object, and the tests compare configs by pointer, so the name serves
// as a label.
Config Kind(const char* name) {
    auto config = std::make_shared<UnitConfig>();
    config->name = name;
    return config;
}

// One family of three levels (A, B, C | D, E | F) and one of a single level (G);
// merging opens at level 2 of a track of one zone of three levels.
class MergeSearchTest : public ::testing::Test {
protected:
    MergeSearchTest() {
        // The units service was already built with this config as a member, before the rules are
        // filled in here, so it has to read them later than its construction. One test below also
        // grows the list afterwards.
        unitsConfig_.merging = {
            MergingList{{EvolutionLevel{{a_, b_, c_}}, EvolutionLevel{{d_, e_}}, EvolutionLevel{{f_}}}},
            MergingList{{EvolutionLevel{{g_}}}}};
        auto zone = std::make_shared<ZoneConfig>();
        for (int l = 0; l < 3; ++l)
            zone->levels.push_back(std::make_shared<LevelConfig>());
        track_->zones.push_back(zone);
        featuresConfig_.features = {{UnlockableFeatureType::Merge, 2, "", "Merge", ""}};
        features_.Init(featuresConfig_);
        find_->Init(units_, features_);
        contexts_.meta().ReplaceLoadedZone(zone, 0, track_);
        Progress(1);
    }

    // Takes a zero-based index from 0 to 2: Progress(1) means level 2, where merging is open, and
    // Progress(0) means level 1. The first call creates the progress entity and later calls
    // replace its values.
    void Progress(int levelIndex) {
        if (progress_ == nullptr) {
            progress_ = contexts_.meta().CreateEntity();
            progress_->AddZoneList(ZoneListType::Default, track_);
        }
        const auto& zone = track_->zones.front();
        progress_->ReplaceMaxUnlockedZone(zone, 0);
        progress_->ReplaceMaxUnlockedLevel(zone->levels[static_cast<std::size_t>(levelIndex)], levelIndex);
    }
    GameEntity* Add(const Config& config) {
        GameEntity* unit = contexts_.game().CreateEntity();
        unit->AddUnit(config);
        return unit;
    }
    // The order matters. A group that lost a partner still has its picked unit, and that would
    // hold back the search; dissolving first lets a unit added in the same step start a fresh one.
    void Step() {
        dissolve_.Execute();
        find_->Run();
    }
    std::vector<GameEntity*> Marked() {
        return contexts_.game().GetGroup(GameMatcher::MergeCandidate()).GetEntities();
    }

    // Members are built in the order they are declared, so the contexts come first and each
    // service or system follows what it is given.
    Contexts contexts_;
    Config a_ = Kind("A"), b_ = Kind("B"), c_ = Kind("C"), d_ = Kind("D"), e_ = Kind("E"), f_ = Kind("F"),
           g_ = Kind("G");
    UnitsConfig unitsConfig_;
    PersistentResourcesService persistent_{contexts_};
    engine::Random random_{1};
    // The predicate reports each feature as unlocked to the units service. The lock under test
    // comes from features_, which the search asks.
    UnitsService units_{contexts_, unitsConfig_, [](UnlockableFeatureType) { return true; }, persistent_,
                        random_};
    std::shared_ptr<ZoneList> track_ = std::make_shared<ZoneList>();
    UnlockableFeaturesConfig featuresConfig_;
    UnlockableFeatureService features_{contexts_};
    MetaEntity* progress_ = nullptr;
    std::unique_ptr<FindUnitsToMergeSystem> find_ =
        ecs::MakeReactiveSystem<FindUnitsToMergeSystem>(contexts_);
    // This system is never run here; the dissolving system needs a reference to it.
    std::unique_ptr<MergeUnitsSystem> merge_ = ecs::MakeReactiveSystem<MergeUnitsSystem>(contexts_);
    DissolveBrokenMergeGroupSystem dissolve_{contexts_, *merge_};
};

TEST_F(MergeSearchTest, GroupsFormOfThreeUnitsOfALevelThatHasANextOne) {
    struct Case {
        const char* name;
        std::vector<Config> crew;
        std::vector<int> marked; // indices into crew, the first Picked
    };
    // In the third case, unit 0 is a D and has one partner, the E, which is too few. The next
    // unit, an A at index 1, finds the B at 3 and the other A at 4, so 1, 3 and 4 are marked and 1
    // is picked.
    const std::vector<Case> cases = {
        {"four of a kind mark the first three", {a_, a_, a_, a_}, {0, 1, 2}},
        {"three different alternatives of a level", {a_, b_, c_}, {0, 1, 2}},
        {"the first unit with two partners is picked", {d_, a_, e_, b_, a_}, {1, 3, 4}},
        {"three of a top level form none", {f_, f_, f_}, {}},
        {"three of a one-level list form none", {g_, g_, g_}, {}},
        {"two levels never mix", {a_, a_, d_, e_}, {}},
        {"the second level merges too", {d_, e_, d_}, {0, 1, 2}},
    };
    // Past 64 levels in all the search reads the rules pair by pair, with the same result.
    const Config filler = Kind("filler");
    for (const bool manyLevels : {false, true})
        for (const Case& c : cases) {
            // The size check lets the list grow once, at the first case of the second pass. The
            // levels then number 3 + 1 + 64 = 68, which is past 64.
            if (manyLevels && unitsConfig_.merging.size() == 2)
                unitsConfig_.merging.resize(2 + 64, MergingList{{EvolutionLevel{{filler}}}});
            SCOPED_TRACE(std::string(c.name) + (manyLevels ? ", many levels" : ""));
            // All cases share one fixture, and a unit still picked from the last case would block
            // the next search.
            for (GameEntity* unit : contexts_.game().GetGroup(GameMatcher::Unit()).GetEntities())
                unit->Destroy();
            std::vector<GameEntity*> crew;
            for (const Config& config : c.crew)
                crew.push_back(Add(config));
            Step();
            std::vector<GameEntity*> expected;
            for (int index : c.marked)
                expected.push_back(crew[static_cast<std::size_t>(index)]);
            // Marks are collected in crew order, so the comparison is about who is marked and not
            // about the order of marking.
            std::vector<GameEntity*> marked;
            for (GameEntity* unit : crew)
                if (unit->isMergeCandidate())
                    marked.push_back(unit);
            EXPECT_EQ(marked, expected);
            EXPECT_EQ(contexts_.game().pickedEntity(), expected.empty() ? nullptr : expected.front());
        }
}

TEST_F(MergeSearchTest, DeadUnitsDoNotCount) {
    Add(a_);
    Add(a_)->isDead(true);
    Add(a_);
    Step();
    EXPECT_TRUE(Marked().empty());
    // The two living A units and this B share a level, which makes three; the dead one stays out.
    Add(b_);
    Step();
    EXPECT_EQ(Marked().size(), 3u);
}

TEST_F(MergeSearchTest, LockedMergingMarksNothingUntilTheNextUnitAfterTheUnlock) {
    Progress(0); // level 1 of a feature that opens at 2
    Add(a_);
    Add(a_);
    Add(a_);
    Step();
    EXPECT_TRUE(Marked().empty());
    Progress(1);
    Step();
    EXPECT_TRUE(Marked().empty()) << "an unlock alone starts no search";
    // F is of a top level and cannot merge itself. It is added to start a search, which then finds
    // the three A units.
    Add(f_);
    Step();
    EXPECT_EQ(Marked().size(), 3u);
}

TEST_F(MergeSearchTest, AMarkedGroupStaysWhileAUnitIsPicked) {
    GameEntity* first = Add(a_);
    Add(a_);
    Add(a_);
    Step();
    // These three are of the same level as the marked ones and would form a group of their own if
    // nothing were picked.
    Add(b_);
    Add(c_);
    Add(b_);
    Step();
    EXPECT_EQ(Marked().size(), 3u) << "no second group while one is picked";
    EXPECT_EQ(contexts_.game().pickedEntity(), first);
}

TEST_F(MergeSearchTest, AMarkedUnitThatEndsDissolvesItsGroupAndTheNextUnitSearchesAfresh) {
    struct Case {
        const char* name;
        int ending; // which of the three marked units ends
    };
    // Ending unit 0 takes the pick away with it, while ending unit 2 leaves the pick on unit 0, so
    // both ways of breaking a group are covered.
    for (const Case& c : {Case{"the picked unit", 0}, Case{"another candidate", 2}}) {
        SCOPED_TRACE(c.name);
        for (GameEntity* unit : contexts_.game().GetGroup(GameMatcher::Unit()).GetEntities())
            unit->Destroy();
        // The first three are marked and the B is the spare. When one A ends, two A units and the
        // B remain, just enough for a new group.
        std::vector<GameEntity*> crew = {Add(a_), Add(a_), Add(a_), Add(b_)};
        Step();
        ASSERT_EQ(Marked().size(), 3u);
        crew[static_cast<std::size_t>(c.ending)]->Destroy();
        // A purchase on a full ship replaces the unit in the same step.
        GameEntity* replacement = Add(d_);
        Step();
        // Old and new: a fresh group of the three level-1 units that are left.
        const auto marked = Marked();
        ASSERT_EQ(marked.size(), 3u);
        for (GameEntity* unit : marked)
            EXPECT_NE(unit->unit().config, d_);
        // The D started the new search but is of another level, so it gets no mark.
        EXPECT_FALSE(replacement->isMergeCandidate());
        ASSERT_NE(contexts_.game().pickedEntity(), nullptr);
        EXPECT_TRUE(contexts_.game().pickedEntity()->isMergeCandidate());
    }
}

TEST_F(MergeSearchTest, AGroupLeftWithoutPartnersIsReleased) {
    std::vector<GameEntity*> crew = {Add(a_), Add(a_), Add(a_)};
    Step();
    // No unit is added after this, so the step has to release the two that are left without the
    // help of a new search.
    crew[1]->Destroy();
    Step();
    EXPECT_TRUE(Marked().empty());
    EXPECT_FALSE(contexts_.game().isPicked());
    EXPECT_FALSE(crew[0]->isMergeCandidate());
}

} // namespace
} // namespace Ostrel
