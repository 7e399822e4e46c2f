/*
 * Checks that broken unit settings are refused with a message that leads to the mistake. The first
 * two tests work on single enemies and units, once by calling Validate() directly and once by
 * loading a JSON asset from a temporary folder. The fixture then holds a complete, valid
 * UnitsConfig, and its test breaks one rule at a time in a copy. Validate() reports through its
 * string: empty means accepted, and a refusal must contain the field name or the path of the bad
 * entry.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/TypeRegistry.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace Ostrel {
namespace {

TEST(UnitConfigChecks, AShooterWithoutProjectileSpeedIsRefusedNamingTheField) {
    struct Case {
        // The unit side ignores this member, because a UnitConfig is checked for its speed
        // whatever it specializes in. That is why the null row expects the enemy to pass and the
        // unit to be refused at the same speed of 0.
        std::shared_ptr<SpecializationConfig> specialization; // enemies only
        float speed;
        bool enemyRefused;
        bool unitRefused;
    };
    const Case cases[] = {
        {std::make_shared<EmptySpecializationConfig>(), 0.0f, true, true},
        {std::make_shared<HarpoonerConfig>(), -1.0f, true, true},
        {std::make_shared<AlchemistConfig>(), 12.0f, false, false},
        // An enemy without a specialization never shoots, so its speed does not matter.
        {nullptr, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        EnemyConfig enemy;
        enemy.specialization = c.specialization;
        enemy.projectileSpeed = c.speed;
        UnitConfig unit;
        unit.projectileSpeed = c.speed;
        // Both problems are kept as strings so that a failed expectation can print the actual
        // message next to the speed of its row.
        const std::string enemyProblem = enemy.Validate();
        const std::string unitProblem = unit.Validate();
        EXPECT_EQ(!enemyProblem.empty(), c.enemyRefused) << c.speed << ": " << enemyProblem;
        EXPECT_EQ(!unitProblem.empty(), c.unitRefused) << c.speed << ": " << unitProblem;
        if (c.enemyRefused) {
            EXPECT_NE(enemyProblem.find("projectileSpeed"), std::string::npos) << enemyProblem;
        }
        if (c.unitRefused) {
            EXPECT_NE(unitProblem.find("projectileSpeed"), std::string::npos) << unitProblem;
        }
    }
}

TEST(UnitConfigChecks, ALoadOfAStandingShooterFailsNamingTheFile) {
    engine::test::TemporaryFolder folder;
    engine::TypeRegistry types;
    types.Register<UnitConfig>("UnitConfig");
    // An ofstream does not create missing folders, so without this step the file would silently
    // not be written.
    std::filesystem::create_directories(folder.path() / "Units");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the database reads the file.
    std::ofstream(folder.path() / "Units/Frog.json")
        << R"({"type": "UnitConfig", "fields": {"ID": 1, "projectileSpeed": 0}})";
    engine::AssetDatabase assets(folder.path(), types);
    try {
        assets.Load("Units/Frog");
        // Reached only when Load() returns normally. An exception of another type passes the catch
        // below and fails the test through the framework.
        ADD_FAILURE() << "a unit that cannot shoot loaded";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Frog.json"), std::string::npos) << message;
        EXPECT_NE(message.find("projectileSpeed"), std::string::npos) << message;
    }
}

class UnitsConfigChecksTest : public ::testing::Test {
protected:
    // Builds the smallest config that passes: one open entry (frog_), one gated entry (mouse_),
    // and both units in the same family, on levels 0 and 1. The edits in the test rely on exactly
    // these positions.
    UnitsConfigChecksTest() {
        frog_->projectileSpeed = 12.0f;
        mouse_->projectileSpeed = 12.0f;
        config_.randomUnitPrices = {10, 12, 15};
        config_.randomUnitTemplates = {RandomUnit{frog_, false, {}}, RandomUnit{mouse_, true, {}}};
        config_.merging = {MergingList{{EvolutionLevel{{frog_}}, EvolutionLevel{{mouse_}}}}};
    }

    std::shared_ptr<UnitConfig> frog_ = std::make_shared<UnitConfig>();
    std::shared_ptr<UnitConfig> mouse_ = std::make_shared<UnitConfig>();
    UnitsConfig config_;
};

TEST_F(UnitsConfigChecksTest, EachBrokenRuleIsNamedByItsEntry) {
    // Must hold first, and stops the test if it does not: with a baseline that is already broken,
    // a later message could name an entry for the wrong reason.
    ASSERT_EQ(config_.Validate(), "");
    struct Case {
        const char* breaks;
        std::function<void(UnitsConfig&)> edit;
        const char* named;
    };
    // Paths count from 0. Entry 1 is already gated, so gating entry 0 leaves no open one. Popping
    // the last evolution level removes mouse_ from the family, so the complaint lands on random
    // entry 1, while an empty level pushed behind the two existing ones gets index 2.
    const Case cases[] = {
        {"no prices", [](UnitsConfig& c) { c.randomUnitPrices.clear(); }, "randomUnitPrices"},
        {"every entry gated", [](UnitsConfig& c) { c.randomUnitTemplates[0].isUnlockable = true; },
         "isUnlockable"},
        {"an entry without unit", [](UnitsConfig& c) { c.randomUnitTemplates[1].unit = nullptr; },
         "randomUnitTemplates/1/unit"},
        {"a random unit in no family", [](UnitsConfig& c) { c.merging[0].evolutionTree.pop_back(); },
         "randomUnitTemplates/1/unit"},
        {"an empty evolution level",
         [](UnitsConfig& c) { c.merging[0].evolutionTree.push_back(EvolutionLevel{}); },
         "merging/0/evolutionTree/2"},
    };
    for (const Case& c : cases) {
        // Each case edits its own copy, so breaks do not add up. The copy still shares the
        // UnitConfig objects through their pointers, so an edit may change lists and entries but
        // must not write into a unit.
        UnitsConfig broken = config_;
        c.edit(broken);
        const std::string problem = broken.Validate();
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.breaks << ": '" << problem << "'";
    }
}

} // namespace
} // namespace Ostrel
