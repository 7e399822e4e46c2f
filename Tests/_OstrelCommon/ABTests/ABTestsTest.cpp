/*
 * Tests how a player is placed in an A/B cohort, how that cohort's overrides are merged over a
 * default set of configs, and how the merged set reaches the container and the console commands.
 * Assets come from a fixture folder, while the stored group and a tester's override live in a
 * key-value store held in memory. What a test writes to that store before it asks a map for its
 * set or cohort steers the outcome. The installer test runs the path from stored group to bound
 * configs in one go, and the others check single stages.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestConfigMap.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestConsoleCommands.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestInstaller.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestSelector.h"
#include "_OstrelCommon/Scripts/ABTests/IConfigBinder.h"
#include "_OstrelCommon/Scripts/Utils/ServiceRandom.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace Ostrel::Common {
namespace {

struct SpeedConfig : engine::Asset {
    int value = 0;
    static void DescribeFields(engine::FieldTable<SpeedConfig>& fields) {
        fields.Add("value", &SpeedConfig::value);
    }
};
// Adds no field. It gives the tests a dynamic type that differs from its base, so that matching by
// exact type and matching by inheritance lead to different results.
struct FastSpeedConfig final : SpeedConfig {
    static void DescribeFields(engine::FieldTable<FastSpeedConfig>& fields) { fields.Inherit<SpeedConfig>(); }
};
struct ColorConfig final : engine::Asset {};
struct UnrelatedConfig final : engine::Asset {};

// Binds each config under its own class, as the game's type registry does.
class TestBinder final : public IConfigBinder {
public:
    template <typename T>
    void Add() {
        // The key is the exact type T and the lambda remembers the same T, so the downcast fits
        // whatever BindConfig looks up under that key.
        binders_[typeid(T)] = [](engine::DiContainer& container, engine::Asset& asset) {
            container.Bind<T>().FromInstance(static_cast<T&>(asset));
        };
    }
    void BindConfig(engine::DiContainer& container, engine::Asset& asset) const override {
        // The lookup uses the asset's dynamic type and does not fall back to a base: at() throws
        // std::out_of_range for a type that was not added, such as FastSpeedConfig.
        binders_.at(typeid(asset))(container, asset);
    }

private:
    std::map<std::type_index, std::function<void(engine::DiContainer&, engine::Asset&)>> binders_;
};

class ABTestsTest : public ::testing::Test {
protected:
    ABTestsTest() {
        types_.Register<SpeedConfig>("SpeedConfig");
        types_.Register<FastSpeedConfig>("FastSpeedConfig");
        types_.Register<ColorConfig>("ColorConfig");
        types_.Register<UnrelatedConfig>("UnrelatedConfig");
        types_.Register<GameConfiguration>("GameConfiguration");
        types_.Register<ConfigVariant>("ConfigVariant");
        types_.Register<ABTestConfigMap>("ABTestConfigMap");
        binder_.Add<SpeedConfig>();
        binder_.Add<ColorConfig>();
        runtime_.log().AddSink(logSink_);
    }

    // Each call builds a new selector over the same store and random, so a cohort that a selector
    // wrote earlier is found again through the store, not through the selector.
    ABTestConfigMap& Map(const std::string& id) {
        ABTestConfigMap& map = assets_.Load<ABTestConfigMap>(id);
        map.Init(std::make_shared<ABTestSelector>(store_, random_, runtime_.log()));
        return map;
    }
    const engine::Asset& Asset(const std::string& id) { return assets_.Load(id); }
    std::optional<std::string> Stored(const char* key) const { return store_.FindString(key); }

    // Declared before assets_, which takes it in its constructor: members are built in declaration
    // order and destroyed in reverse.
    engine::TypeRegistry types_;
    engine::AssetDatabase assets_{OSTREL_AB_FIXTURES, types_};
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    engine::DeviceKeyValueStore store_{
        "memory", {.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(), .lockFolder = false}};
    engine::Random random_{7};
    TestBinder binder_;
};

// One row of the cohort table. An optional without a value means that the key is absent, both for
// what is written beforehand and for what is expected afterwards.
struct CohortCase {
    const char* name;
    const char* map;
    std::optional<std::string> storedGroup;
    std::optional<std::string> debugCohort;
    std::string cohort;                     // GetCohortName
    std::optional<std::string> storedAfter; // "osl.abTestGroup" afterwards
    std::string setName;                    // the bound set's name
};

TEST_F(ABTestsTest, CohortRulesOverTheEdgeCases) {
    const CohortCase cases[] = {
        {"no variants: a new install is Default", "EmptyMap", {}, {}, "Default", "Default", "DefaultSet"},
        {"stored Default is kept", "Map", "Default", {}, "Default", "Default", "DefaultSet"},
        {"stored variant is kept", "Map", "VariantB", {}, "VariantB", "VariantB", "VariantB"},
        {"a removed variant becomes Default", "Map", "VariantGone", {}, "Default", "Default", "DefaultSet"},
        {"an empty stored value is Default without a draw",
         "Map",
         "",
         {},
         "Default",
         "Default",
         "DefaultSet"},
        {"a tester's variant wins over the stored one", "Map", "VariantB", "VariantA", "VariantA", "VariantB",
         "VariantA"},
        {"a tester's unknown name gives the default set", "Map", {}, "Nobody", "Nobody", {}, "DefaultSet"},
        {"forced default on a new install stores nothing", "ForcedMap", {}, {}, "", {}, "DefaultSet"},
    };
    for (const CohortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store. Without this, the VariantB stored for the sixth row would
        // still be there in the seventh, which expects no stored group.
        store_.DeleteAll();
        if (c.storedGroup)
            store_.SetString(ABTestSelector::TestGroupKey, *c.storedGroup);
        if (c.debugCohort)
            store_.SetString(ABTestConfigMap::kDebugCohortKey, *c.debugCohort);
        // Leaves the store clean before the map is used, so the IsDirty check below can only be
        // about writes the map made itself.
        ASSERT_TRUE(store_.Flush());
        ABTestConfigMap& map = Map(c.map);

        const std::shared_ptr<GameConfiguration> set = map.GetGameConfig();
        EXPECT_EQ(set->Name(), c.setName);
        EXPECT_EQ(Stored(ABTestSelector::TestGroupKey), c.storedAfter);
        // A map that forces the default set is not asked for a cohort, so the cohort column of
        // that row is not compared.
        if (!map.forceDefault) {
            EXPECT_EQ(map.GetCohortName(), c.cohort);
        }
        EXPECT_FALSE(store_.IsDirty()) << "the cohort is flushed as it is written";
    }
}

TEST_F(ABTestsTest, ARemovedVariantsPlayerStaysDefaultWhenItReturns) {
    // The first lookup overwrites the unknown name with Default. Nothing is left in the store that
    // could match VariantGone if a variant of that name were added again.
    store_.SetString(ABTestSelector::TestGroupKey, "VariantGone");
    EXPECT_EQ(Map("Map").GetCohortName(), "Default");
    EXPECT_EQ(Map("Map").GetCohortName(), "Default");
    EXPECT_EQ(Stored(ABTestSelector::TestGroupKey), "Default");
}

TEST_F(ABTestsTest, MergingReplacesOnlyExactTypesAndNeverTouchesTheDefaultSet) {
    ABTestConfigMap& map = Map("Map");
    // A reference to the live list, while the next line takes a copy, so comparing the two after
    // the merges shows any change made in place.
    const auto& defaults = map.defaultConfig->configs;
    const auto before = defaults;

    // The defaults are Speed, Color and SecondSpeed. The variant's last speed override, SpeedA2,
    // takes slot 0, and the second SpeedConfig in slot 2 stays, so the size remains 3 and the
    // order is that of the defaults.
    const auto a = map.MergeVariant(map.variants[0].get());
    ASSERT_EQ(a->configs.size(), 3u);
    EXPECT_EQ(a->Name(), "VariantA");
    EXPECT_EQ(a->configs[0].get(), &Asset("SpeedA2")) << "the last override of a type wins";
    EXPECT_EQ(a->configs[1].get(), &Asset("Color"));
    EXPECT_EQ(a->configs[2].get(), &Asset("SecondSpeed")) << "only the first entry of a type is replaced";

    const auto b = map.MergeVariant(map.variants[1].get());
    EXPECT_EQ(b->configs[0].get(), &Asset("Speed")) << "a subclass does not replace its base";
    EXPECT_EQ(b->configs[1].get(), &Asset("ColorB"));

    EXPECT_EQ(defaults, before);
    EXPECT_EQ(map.MergeVariant(nullptr).get(), map.defaultConfig.get())
        << "no variant: the default asset itself";
}

TEST_F(ABTestsTest, GetAndSetConfigByType) {
    GameConfiguration set;
    // Lookup here accepts a derived type, unlike merging, where an override has to match the exact
    // type.
    set.configs.push_back(engine::AssetRef<engine::Asset>(&assets_.Load<SpeedConfig>("FastSpeed")));
    EXPECT_EQ(set.GetConfig<SpeedConfig>(), &Asset("FastSpeed")) << "a derived entry is a T";
    EXPECT_EQ(set.GetConfig<ColorConfig>(), nullptr);

    // No ColorConfig is present yet, so this one is appended and the size goes from 1 to 2. The
    // second SetConfig finds an entry of its type and replaces it, so the size stays 2.
    set.SetConfig(assets_.Load<ColorConfig>("Color"));
    ASSERT_EQ(set.configs.size(), 2u);
    set.SetConfig(assets_.Load<ColorConfig>("ColorB"));
    ASSERT_EQ(set.configs.size(), 2u);
    EXPECT_EQ(set.GetConfig<ColorConfig>(), &Asset("ColorB"));
}

TEST_F(ABTestsTest, ASeededDrawGivesEveryCohortAnEqualShare) {
    ABTestConfigMap& map = Map("ThreeVariantMap");
    ASSERT_EQ(map.variants.size(), 3u);
    ABTestSelector selector(store_, random_, runtime_.log());
    std::map<std::string, int> counts;
    constexpr int kDraws = 40'000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[selector.PickNewCohort(map.variants)];
    // Checked before the loop because counts[cohort] would insert a missing name with a count of
    // zero. Three variants plus Default make four cohorts.
    ASSERT_EQ(counts.size(), 4u);
    for (const char* cohort : {"VariantA", "VariantB", "VariantC", "Default"}) {
        // An equal share is 0.25, or 10,000 of the 40,000 draws, and the bounds allow 9,600 to
        // 10,400.
        const double share = counts[cohort] / double(kDraws);
        EXPECT_GE(share, 0.24) << cohort;
        EXPECT_LE(share, 0.26) << cohort;
    }
}

TEST_F(ABTestsTest, AnEmptyEntryInAConfigurationSetIsRefusedAtLoad) {
    try {
        assets_.Load("SetWithEmptyEntry");
        // FAIL returns from the test without throwing, so the handler below runs only for an
        // AssetError from the load.
        FAIL() << "the set loaded";
    } catch (const engine::AssetError& error) {
        // The index in the path counts from zero, so this names the second entry of the set.
        EXPECT_NE(std::string(error.what()).find("/fields/configs/1"), std::string::npos) << error.what();
    }
}

TEST_F(ABTestsTest, TheInstallerBindsTheCohortsSetAndTheConsoleCommands) {
    // Stored before the installer runs, so the cohort is known in advance and does not depend on a
    // draw.
    store_.SetString(ABTestSelector::TestGroupKey, "VariantA");
    engine::Console console;
    const engine::ComponentRegistry components;
    engine::SceneManager scenes(runtime_, assets_, components, nullptr);
    auto container = engine::DiContainer::Create("Boot");
    container->Bind<engine::DeviceKeyValueStore>().FromInstance(store_);
    container->Bind<engine::Random>().WithId(std::string(kServiceRandomId)).FromInstance(random_);
    container->Bind<engine::Runtime>().FromInstance(runtime_);
    container->Bind<engine::Console>().FromInstance(console);
    container->Bind<engine::SceneManager>().FromInstance(scenes);
    container->Bind<IConfigBinder>().FromInstance(static_cast<IConfigBinder&>(binder_));
    ABTestInstaller installer;
    installer.configMap = engine::AssetRef<ABTestConfigMap>(&assets_.Load<ABTestConfigMap>("Map"));
    container->Install(installer);
    container->Build();

    EXPECT_EQ(container->Resolve<GameConfiguration>().Name(), "VariantA");
    // The merged VariantA set holds two SpeedConfig entries, so they are resolved as a list.
    // ColorConfig occurs once and can be resolved singly.
    const std::vector<SpeedConfig*> speeds = container->ResolveAll<SpeedConfig>();
    ASSERT_EQ(speeds.size(), 2u) << "every entry is bound, in set order";
    EXPECT_EQ(speeds[0], &Asset("SpeedA2"));
    EXPECT_EQ(speeds[1], &Asset("SecondSpeed"));
    EXPECT_EQ(&container->Resolve<ColorConfig>(), &Asset("Color"));
    EXPECT_EQ(container->Resolve<ABTestSelector>().CurrentCohort(), "VariantA");

    EXPECT_TRUE(console.Execute("ShowABTestGroup").ok);
    EXPECT_TRUE(logSink_->ContainsFrom(ABTestConsoleCommands::kLogSource, "VariantA"));
    // Picking writes the tester's key, which wins over the stored group in the cohort table above.
    // Clearing removes that key again.
    EXPECT_TRUE(console.Execute("PickABTestGroup VariantB").ok);
    EXPECT_EQ(store_.FindString(ABTestConfigMap::kDebugCohortKey), "VariantB");
    // The default set is offered under its own name, DefaultSet, not under the cohort name
    // Default.
    EXPECT_EQ(console.Complete("PickABTestGroup "),
              (std::vector<std::string>{"DefaultSet", "VariantA", "VariantB"}));
    EXPECT_TRUE(console.Execute("ClearABTestGroup").ok);
    EXPECT_FALSE(store_.HasKey(ABTestConfigMap::kDebugCohortKey));
}

} // namespace
} // namespace Ostrel::Common
