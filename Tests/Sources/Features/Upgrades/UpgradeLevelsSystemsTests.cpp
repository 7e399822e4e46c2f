/*
 * Tests how upgrade levels are loaded, saved and applied to the captain's health. Each launch has
 * its own contexts and systems, while the storage and configs belong to the fixture, so whatever a
 * second launch knows has come through the storage. Within a launch, Initialize loads the levels
 * first, then each Step lets the health and save systems react to what has changed since the last
 * one.
 */
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"
#include "Sources/Features/Upgrades/Systems/UpgradeLevelsSystems.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class UpgradeLevelsSystemsTest : public ::testing::Test {
protected:
    UpgradeLevelsSystemsTest() {
        storage_.StartWithCurrentSave();
        captainConfig_.captainHealth = 100;
        upgradesConfig_.health = {{10.0f, 30}, {25.0f, 60}, {50.0f, 120}};
    }

    // One launch of the feature on its own world: the load, then one pass of the reactive systems.
    struct Launch {
        // The systems get their storage, config and service here, but nothing is loaded yet; a
        // test calls load.Initialize itself.
        explicit Launch(UpgradeLevelsSystemsTest& test)
            : upgrades(contexts, test.upgradesConfig_, test.runtime_.log())
            , load(contexts)
            , health(ecs::MakeReactiveSystem<UpgradeHealthSystem>(contexts))
            , save(ecs::MakeReactiveSystem<SaveUpgradeLevelsSystem>(contexts)) {
            load.Init(test.storage_);
            health->Init(test.captainConfig_, upgrades);
            save->Init(test.storage_);
        }
        void Step() {
            health->Run();
            save->Run();
        }
        // The maximum is always 100, equal to the configured base, so any other value later has
        // come from an upgrade.
        GameEntity& Captain(int startHealth, bool dead) {
            GameEntity* captain = contexts.game().CreateEntity();
            captain->isCaptain(true);
            captain->AddMaxHealth(100);
            captain->AddHealth(startHealth);
            captain->isDead(dead);
            return *captain;
        }

        // Declared first because the service and the systems are built from it, and members are
        // constructed in the order of declaration.
        Contexts contexts;
        SimpleUpgradesService upgrades;
        LoadUpgradeLevelsSystem load;
        std::unique_ptr<UpgradeHealthSystem> health;
        std::unique_ptr<SaveUpgradeLevelsSystem> save;
    };

    engine::Runtime runtime_;
    test::RecordingStorageService storage_;
    CaptainConfig captainConfig_;
    SimpleUpgradesConfig upgradesConfig_;
};

TEST_F(UpgradeLevelsSystemsTest, AFreshInstallLoadsAndWritesMinusOneForEveryTrack) {
    Launch launch(*this);
    launch.load.Initialize();
    launch.Step();
    MetaContext& meta = launch.contexts.meta();
    EXPECT_EQ(meta.simpleUpgradeMaxHealth().level, -1);
    EXPECT_EQ(meta.simpleUpgradeBaseDamage().level, -1);
    EXPECT_EQ(meta.simpleUpgradeAttackSpeed().level, -1);
    // The fallback of 99 differs from -1, so a key that was never written fails the check.
    for (const char* key : {"osl.simpleHealthLevel", "osl.simpleDamageLevel", "osl.simpleAttackSpeedLevel"})
        EXPECT_EQ(storage_.GetInt(key, 99), -1) << key;
}

TEST_F(UpgradeLevelsSystemsTest, TheAttackSpeedLevelSurvivesARelaunch) {
    {
        // The inner scope destroys the first launch with its contexts before the second one
        // starts.
        Launch first(*this);
        first.load.Initialize();
        // Handles the loaded values first, so the next Step has only the purchase to react to.
        first.Step();
        first.contexts.meta().ReplaceSimpleUpgradeAttackSpeed(0);
        first.Step();
    }
    Launch second(*this);
    second.load.Initialize();
    EXPECT_EQ(second.contexts.meta().simpleUpgradeAttackSpeed().level, 0);
    EXPECT_EQ(second.contexts.meta().simpleUpgradeMaxHealth().level, -1);
}

TEST_F(UpgradeLevelsSystemsTest, BoughtHealthFillsALivingCaptainAndLeavesADeadOneDead) {
    Launch launch(*this);
    launch.load.Initialize();
    GameEntity& captain = launch.Captain(40, false);
    launch.Step();
    EXPECT_EQ(captain.maxHealth().value, 100); // level -1: no bonus yet
    launch.contexts.meta().ReplaceSimpleUpgradeMaxHealth(1);
    launch.Step();
    // 100 plus the 25 of row 1. A row holds the whole bonus, so the 10 of row 0 is not added on
    // top. Health rises from 40 to the new maximum, not just by the difference.
    EXPECT_EQ(captain.maxHealth().value, 125);
    EXPECT_EQ(captain.health().value, 125);

    captain.ReplaceHealth(0);
    captain.isDead(true);
    launch.contexts.meta().ReplaceSimpleUpgradeMaxHealth(2);
    launch.Step();
    // Counted again from the base, 100 + 50, and not from the previous 125. The maximum still
    // grows for a dead captain, but health stays at 0 so that the purchase does not revive him.
    EXPECT_EQ(captain.maxHealth().value, 150);
    EXPECT_EQ(captain.health().value, 0);
    EXPECT_TRUE(captain.isDead());
}

} // namespace
} // namespace Ostrel
