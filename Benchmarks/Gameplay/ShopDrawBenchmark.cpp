// The merchant's draw: three offers from twenty, with some already held.
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/Shop/Services/ItemShop.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace Ostrel {
namespace {

// Twenty is 4 times 5, so each pairing of i % 5 (the perk type) with i % 4 (the copies held)
// occurs exactly once.
constexpr int kOffers = 20;

void BM_ShopDrawOfThreeFromTwentyOffers(benchmark::State& state) {
    engine::Runtime runtime;
    Contexts contexts;
    ResourcesInitSystem(contexts).Initialize();
    FrameTimer timer{runtime.time()};
    timer.Start();
    GameStateService gameState{contexts, runtime.time()};
    PerksService perks{contexts};
    RoundResourcesService round{contexts};
    CaptainConfig captainConfig;
    // The fixed seed gives the generator the same starting state in each run, which keeps timings
    // comparable.
    engine::Random random{7};
    GameEntity* captain = contexts.game().CreateEntity();
    captain->isCaptain(true);
    captain->AddMaxHealth(200);
    captain->AddHealth(150);

    ItemList offers;
    for (int i = 0; i < kOffers; ++i) {
        auto perk = std::make_shared<PerkConfig>();
        // Offers 0, 5, 10 and 15 are Heal; the other sixteen are EnemyGoldBonus.
        perk->perkType = i % 5 == 0 ? PerkType::Heal : PerkType::EnemyGoldBonus;
        auto item = std::make_shared<ItemConfig>();
        item->displayName = "item" + std::to_string(i);
        item->perkConfig = perk;
        item->limitedAmount = true;
        // The loop below holds i % 4 copies, so offers 3, 7, 11, 15 and 19 reach this limit and
        // fifteen stay below it.
        item->maxAmount = 3;
        offers.push_back(item);
        // A few held, some of them to their maximum: the draw has to pass them over.
        for (int held = 0; held < i % 4; ++held)
            contexts.game().CreateEntity()->AddActivePerk(item);
    }
    // Declared after the offers and services it uses, so it is destroyed before them.
    ItemShop shop{contexts, gameState, timer, perks, round, captainConfig, random};
    // Opening happens once, outside the timed loop. The loop only redraws and adds no perks
    // itself, so the held copies set up above are the load throughout.
    shop.Open(&offers);
    for (auto _ : state) {
        shop.Redraw();
        benchmark::DoNotOptimize(shop.Shown().data());
    }
}
BENCHMARK(BM_ShopDrawOfThreeFromTwentyOffers)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ostrel
