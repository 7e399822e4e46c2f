/*
 * Checks which game moments make the device vibrate, how strongly, and how the on/off setting is
 * kept between games. A small game object wires the haptic systems to a recording device and a
 * stored setting, and its step runs the feature before the input cleanup. Moments are made by
 * writing components into the contexts, and the next step turns them into haptic requests and
 * vibrations. The setting lives in a store owned by the fixture, so a restarted game reads what
 * the earlier one wrote.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Haptics.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Haptics/Systems/HapticSystems.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"
#include "Sources/Generated/Input/InputCleanupSystems.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using engine::HapticPreset;

// One game's haptics on a device store that outlives it, so a second game
// can read what the first one wrote.
class HapticGame {
public:
    // The container is built before the systems are injected, and Initialize follows because it
    // puts the stored or default setting into the meta context.
    HapticGame(engine::Runtime& runtime, engine::DeviceKeyValueStore& store)
        : storage_(store)
        , haptics_(runtime.log(), runtime.time()) {
        container_->Bind<IDeviceStorageService>().FromInstance(storage_);
        container_->Bind<engine::Haptics>().FromInstance(haptics_);
        container_->Build();
        systems_.InjectSelfAndChildren(*container_);
        systems_.Initialize();
    }

    // One fixed step: the haptics feature, then the input cleanup.
    void Step() {
        // The feature must run before the cleanup, which removes the haptic requests of the step;
        // the other way round they could be gone before they are played.
        systems_.Execute();
        systems_.Cleanup();
        cleanup_.Execute();
        cleanup_.Cleanup();
    }
    // Keeps the order of play and one entry per vibration, so comparing it with a list also checks
    // the number of vibrations.
    std::vector<HapticPreset> Played() const {
        std::vector<HapticPreset> presets;
        for (const auto& vibration : haptics_.played())
            presets.push_back(vibration.preset);
        return presets;
    }

    Contexts contexts;

private:
    DevicePrefsDeviceStorageService storage_;
    engine::RecordingHaptics haptics_;
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("haptics");
    HapticSystems systems_{contexts};
    InputCleanupSystems cleanup_{contexts};
};

class HapticSystemsTest : public ::testing::Test {
protected:
    HapticSystemsTest() { game_.emplace(runtime_, store_); }

    Contexts& contexts() { return game_->contexts; }
    void Restart() {
        // The old game is destroyed before the new one is built, so nothing but the store and the
        // runtime carries over.
        game_.reset();
        game_.emplace(runtime_, store_);
    }

    engine::Runtime runtime_;
    // Files are kept in memory, so no test touches the disk. Declared above game_, the store is
    // destroyed after it, as the game holds on to it.
    engine::DeviceKeyValueStore store_{
        "memory",
        engine::DeviceKeyValueStoreOptions{.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(),
                                           .lockFolder = false}};
    std::optional<HapticGame> game_;
};

// One row: a moment to create and the exact presets expected from the step after it. An empty list
// means silence. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct TriggerCase {
    std::string name;
    std::function<void(Contexts&)> moment;
    std::vector<HapticPreset> expected;
};

class HapticTriggerTest : public HapticSystemsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(HapticTriggerTest, EachMomentPlaysItsStrength) {
    game_->Step(); // the first store of the initial value
    GetParam().moment(contexts());
    game_->Step();
    EXPECT_EQ(game_->Played(), GetParam().expected);
}

void EnterState(Contexts& contexts, GameState state) {
    contexts.meta().ReplaceGameState(state, GameState::None);
}
// The result is written before the state, so it is in place by the time GameOver is seen. Without
// a value no result component is written at all.
void EndLevel(Contexts& contexts, std::optional<GameResult> result) {
    if (result)
        contexts.meta().ReplaceGameResult(*result);
    EnterState(contexts, GameState::GameOver);
}

// The rows pair moments that vibrate with near misses that must not: a window that is not the
// merge window, a dead entity that is no enemy, an attack hit, and level ends by restart, by
// leaving or without a result.
INSTANTIATE_TEST_SUITE_P(
    Moments, HapticTriggerTest,
    ::testing::Values(
        TriggerCase{"NewUnit",
                    [](Contexts& c) { c.game().CreateEntity()->AddUnit(nullptr); },
                    {HapticPreset::MediumImpact}},
        TriggerCase{"MergeWindowOpened",
                    [](Contexts& c) {
                        UiEntity* window = c.ui().CreateEntity();
                        window->isWindow(true);
                        window->isMergeWindow(true);
                        window->isOpened(true);
                    },
                    {HapticPreset::MediumImpact}},
        TriggerCase{"OtherWindowOpened",
                    [](Contexts& c) {
                        UiEntity* window = c.ui().CreateEntity();
                        window->isWindow(true);
                        window->isOpened(true);
                    },
                    {}},
        TriggerCase{"UltimateAttack",
                    [](Contexts& c) { c.game().CreateEntity()->isUltimateAttackRequest(true); },
                    {HapticPreset::HeavyImpact}},
        TriggerCase{"FocusTap",
                    [](Contexts& c) { c.game().CreateEntity()->isFocusedCombatTarget(true); },
                    {HapticPreset::MediumImpact}},
        TriggerCase{"HiddenObjectFound",
                    [](Contexts& c) {
                        GameEntity* hidden = c.game().CreateEntity();
                        hidden->AddHiddenObject(nullptr);
                        hidden->isFound(true);
                    },
                    {HapticPreset::MediumImpact}},
        TriggerCase{"PerkPicked",
                    [](Contexts& c) { c.game().CreateEntity()->AddActivePerk(nullptr); },
                    {HapticPreset::MediumImpact}},
        TriggerCase{"ThreeEnemiesDieInOneStep",
                    [](Contexts& c) {
                        // Three deaths in one step are merged into a single light vibration, hence
                        // one expected entry and not three.
                        for (int i = 0; i < 3; ++i) {
                            GameEntity* enemy = c.game().CreateEntity();
                            enemy->AddEnemy(nullptr);
                            enemy->isDead(true);
                        }
                    },
                    {HapticPreset::LightImpact}},
        TriggerCase{"DeadUnitIsNoEnemy", [](Contexts& c) { c.game().CreateEntity()->isDead(true); }, {}},
        TriggerCase{"AttackHit",
                    [](Contexts& c) {
                        GameEntity* attack = c.game().CreateEntity();
                        attack->AddAttackRequest(AttackData{});
                        attack->AddAttackHitTimestamp(1.0f);
                    },
                    {}},
        TriggerCase{"NewUnitAndMergeWindowInOneStep",
                    [](Contexts& c) {
                        // Unlike deaths, two different moments in the same step are not merged:
                        // the unit and the window each give a medium vibration.
                        c.game().CreateEntity()->AddUnit(nullptr);
                        UiEntity* window = c.ui().CreateEntity();
                        window->isWindow(true);
                        window->isMergeWindow(true);
                        window->isOpened(true);
                    },
                    {HapticPreset::MediumImpact, HapticPreset::MediumImpact}},
        TriggerCase{"Gameplay",
                    [](Contexts& c) { EnterState(c, GameState::Gameplay); },
                    {HapticPreset::MediumImpact}},
        TriggerCase{"MainMenu", [](Contexts& c) { EnterState(c, GameState::MainMenu); }, {}},
        TriggerCase{
            "Won", [](Contexts& c) { EndLevel(c, GameResult::Success); }, {HapticPreset::MediumImpact}},
        TriggerCase{
            "Lost", [](Contexts& c) { EndLevel(c, GameResult::Failure); }, {HapticPreset::LightImpact}},
        TriggerCase{"Restarted", [](Contexts& c) { EndLevel(c, GameResult::Restart); }, {}},
        TriggerCase{"PlayerExit", [](Contexts& c) { EndLevel(c, GameResult::PlayerExit); }, {}},
        TriggerCase{"NoResult", [](Contexts& c) { EndLevel(c, std::nullopt); }, {}}),
    [](const ::testing::TestParamInfo<TriggerCase>& row) { return row.param.name; });

TEST_F(HapticSystemsTest, AFirstStartHasHapticsOnAndStoresIt) {
    EXPECT_TRUE(contexts().meta().isHapticEnabled());
    game_->Step();
    // The fallback of -1 cannot be mistaken for a stored value, so reading 1 proves that the first
    // step wrote the setting.
    EXPECT_EQ(store_.GetInt(kHapticStorageKey, -1), 1);
}

TEST_F(HapticSystemsTest, SwitchedOffIsStoredReadBackAndSilent) {
    game_->Step();
    contexts().meta().isHapticEnabled(false);
    game_->Step();
    DevicePrefsDeviceStorageService reader(store_);
    // The fallback is true, so a false answer can only come from the store.
    EXPECT_FALSE(reader.GetBool(kHapticStorageKey, true));

    Restart();
    EXPECT_FALSE(contexts().meta().isHapticEnabled());
    // Two moments that do vibrate when haptics are on, as the table above shows, so the silence is
    // due to the setting.
    EnterState(contexts(), GameState::Gameplay);
    contexts().game().CreateEntity()->isUltimateAttackRequest(true);
    game_->Step();
    EXPECT_TRUE(game_->Played().empty());
    EXPECT_EQ(contexts().input().GetGroup(InputMatcher::Haptic()).count(), 0U)
        << "requests are still cleaned up";
}

TEST(HapticExecuteSystem, StrengthsMapToTheImpactPresets) {
    EXPECT_EQ(HapticExecuteSystem::CalculateStrength(HapticStrength::Low), HapticPreset::LightImpact);
    EXPECT_EQ(HapticExecuteSystem::CalculateStrength(HapticStrength::Medium), HapticPreset::MediumImpact);
    EXPECT_EQ(HapticExecuteSystem::CalculateStrength(HapticStrength::High), HapticPreset::HeavyImpact);
    // A value outside the named strengths falls back to the light preset.
    EXPECT_EQ(HapticExecuteSystem::CalculateStrength(static_cast<HapticStrength>(7)),
              HapticPreset::LightImpact);
}

TEST(RecordingHaptics, LogsEachVibrationWithItsFrameAndRefusesUnknownPresets) {
    engine::Runtime runtime;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    runtime.log().AddSink(sink);
    engine::RecordingHaptics haptics(runtime.log(), runtime.time());
    runtime.Step(0.02f);
    haptics.Play(HapticPreset::MediumImpact);
    // The refused preset leaves no entry in played() but does log an error, which is why one
    // vibration stands against two log records below.
    haptics.Play(static_cast<HapticPreset>(9));
    ASSERT_EQ(haptics.played().size(), 1U);
    EXPECT_EQ(haptics.played()[0].frame, runtime.time().frameCount());
    std::vector<engine::LogRecord> records;
    // The sink takes records from the whole runtime, so they are narrowed to the haptic source
    // before they are counted.
    for (const engine::LogRecord& record : sink->records())
        if (record.source == "Haptic")
            records.push_back(record);
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].message, "medium");
    EXPECT_EQ(records[0].level, engine::LogLevel::Info);
    EXPECT_EQ(records[1].level, engine::LogLevel::Error);
}

} // namespace
} // namespace Ostrel
