// Costs of the crew's meta game: the merge search when no group can form,
// which walks every pair of living units.
#include "Engine/Core/Random.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Merging/Systems/FindUnitsToMergeSystem.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

constexpr int kCrew = 24;

using Config = std::shared_ptr<UnitConfig>;

// A crew of 24 living units on a track where merging is open.
class Crew {
public:
    Crew() {
        auto zone = std::make_shared<ZoneConfig>();
        zone->levels.push_back(std::make_shared<LevelConfig>());
        track_->zones.push_back(zone);
        contexts.meta().ReplaceLoadedZone(zone, 0, track_);
        MetaEntity* progress = contexts.meta().CreateEntity();
        progress->AddZoneList(ZoneListType::Default, track_);
        progress->AddMaxUnlockedZone(zone, 0);
        progress->AddMaxUnlockedLevel(zone->levels.front(), 0);
        featuresConfig_.features = {{UnlockableFeatureType::Merge, 1, "", "Merge", ""}};
        features_.Init(featuresConfig_);
        find->Init(units_, features_);
    }
    Config Kind() { return kinds_.emplace_back(std::make_shared<UnitConfig>()); }
    void Add(const Config& kind) { contexts.game().CreateEntity()->AddUnit(kind); }

    Contexts contexts;
    UnitsConfig config;
    std::unique_ptr<FindUnitsToMergeSystem> find = ecs::MakeReactiveSystem<FindUnitsToMergeSystem>(contexts);

private:
    std::vector<Config> kinds_;
    std::shared_ptr<ZoneList> track_ = std::make_shared<ZoneList>();
    UnlockableFeaturesConfig featuresConfig_;
    UnlockableFeatureService features_{contexts};
    PersistentResourcesService persistent_{contexts};
    engine::Random random_{1};
    UnitsService units_{contexts, config, [](UnlockableFeatureType) { return true; }, persistent_, random_};
};

void RunSearch(benchmark::State& state, Crew& crew) {
    for (auto _ : state)
        benchmark::DoNotOptimize(crew.find->Search());
    if (crew.find->Search())
        state.SkipWithError("a group formed");
}

// The game's own trees (3, 2 and 2 alternatives; 1 and 1): two units of each
// level that has a next one, the other 18 of last levels.
void BM_MergeSearchNoGroupGameTrees(benchmark::State& state) {
    Crew crew;
    const Config frog = crew.Kind(), mouse = crew.Kind(), axolotl = crew.Kind(), bard = crew.Kind(),
                 bomber = crew.Kind(), cook = crew.Kind(), sharpshooter = crew.Kind(), duck = crew.Kind(),
                 chiefmate = crew.Kind();
    crew.config.merging = {
        MergingList{{EvolutionLevel{{frog, mouse, axolotl}}, EvolutionLevel{{bard, bomber}},
                     EvolutionLevel{{cook, sharpshooter}}}},
        MergingList{{EvolutionLevel{{duck}}, EvolutionLevel{{chiefmate}}}}};
    for (const Config& config : {frog, mouse, bard, bomber, duck, duck})
        crew.Add(config);
    const Config last[] = {cook, sharpshooter, chiefmate};
    for (int i = 0; i < kCrew - 6; ++i)
        crew.Add(last[i % 3]);
    RunSearch(state, crew);
}
BENCHMARK(BM_MergeSearchNoGroupGameTrees);

// Every unit has a next level and one partner: twelve trees of two levels,
// two units of each first level, so each of the 24 looks at all 24.
void BM_MergeSearchNoGroupAllPairs(benchmark::State& state) {
    Crew crew;
    std::vector<Config> firsts;
    for (int tree = 0; tree < kCrew / 2; ++tree) {
        firsts.push_back(crew.Kind());
        crew.config.merging.push_back(
            MergingList{{EvolutionLevel{{firsts.back()}}, EvolutionLevel{{crew.Kind()}}}});
    }
    for (const Config& config : firsts) {
        crew.Add(config);
        crew.Add(config);
    }
    RunSearch(state, crew);
}
BENCHMARK(BM_MergeSearchNoGroupAllPairs);

} // namespace
} // namespace Ostrel
