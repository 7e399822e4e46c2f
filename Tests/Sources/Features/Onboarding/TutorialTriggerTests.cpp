/*
 * Puts real triggers on a brain's object and checks which facts about the game start its run. Each
 * brain has one fake step that waits, so a run that has begun stays running and `IsRunning` tells
 * whether the trigger fired. The facts are written to the contexts as coins, units, requests,
 * unlocked levels or panels, and reach the trigger when events are delivered. Triggers are added
 * once MakeBrain has returned, to an object that is already active, and must be given their
 * contexts through Init before the facts change.
 */
#include "OnboardingWorld.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Onboarding/Tutorials/Triggers/GameplayTutorialTriggers.h"
#include "Sources/Features/Onboarding/Tutorials/Triggers/LevelTutorialTriggers.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel::Testing {
namespace {

// The buy tutorial's trigger beside the units service whose price the buy button charges.
struct BuyTriggerWorld : OnboardingWorld {
    explicit BuyTriggerWorld(std::vector<int> prices) {
        unitsConfig.randomUnitPrices = std::move(prices);
        // A fresh purse for the round, put in place before the trigger is initialised and before
        // any coin is added.
        contexts.meta().ReplaceRoundResources(std::make_shared<ResourcesMap>());
        brain = &MakeBrain(
            "Buy", [&](engine::GameObject& steps, engine::GameObject&) { AddFake(steps, "Wait", false); });
        brain->gameObject().AddComponent<FirstUnitBuyTutorialTrigger>().Init(contexts, round, units);
    }
    // A plain unit carries an empty specialisation and not a null one; the bard serves as the
    // example of a specialised unit.
    GameEntity& AddUnit(bool specialised) {
        auto config = std::make_shared<UnitConfig>();
        if (specialised)
            config->specialization = std::make_shared<BardConfig>();
        else
            config->specialization = std::make_shared<EmptySpecializationConfig>();
        GameEntity& unit = *contexts.game().CreateEntity();
        unit.AddUnit(config);
        return unit;
    }
    // Pays one coin at a time; the amount at which the tutorial began.
    int CoinsAtStart() {
        // One coin and one delivery at a time, so the trigger sees every total and the returned
        // amount is the exact threshold, not merely something above it.
        for (int coins = 1; coins <= 100; ++coins) {
            round.Add(ResourceType::SoftCurrency, 1);
            DeliverEvents();
            if (brain->IsRunning())
                return coins;
        }
        // A hundred coins cover the highest price in the cases, 30. The result -1 cannot be
        // mistaken for a price.
        return -1;
    }

    // The order of these members matters: `units` is built from the config, the persistent
    // resources and the random source, and members are constructed in the order they are declared.
    UnitsConfig unitsConfig;
    PersistentResourcesService persistent{contexts};
    RoundResourcesService round{contexts};
    engine::Random random{1};
    UnitsService units{contexts, unitsConfig, [](UnlockableFeatureType) { return true; }, persistent, random};
    TutorialBrain* brain = nullptr;
};

TEST(TutorialTriggerTest, TheBuyTutorialBeginsAtThePriceOfTheNextUnit) {
    struct Case {
        std::vector<int> prices;
        int plainUnits;
        int specialisedUnits;
        int deadUnits;
        int startsAt;
    };
    // The price index is the number of plain units plus three for each specialised one, held at
    // the last entry. Two plain units with two prices give index 2, held at 1, so 20; one
    // specialised unit gives index 3, again 20 in the longer list. If the dead unit counted, the
    // last case would start at 15 and not at 12.
    const Case cases[] = {
        {{10, 20}, 0, 0, 0, 10},
        {{10, 20}, 2, 0, 0, 20},
        {{10, 20}, 5, 0, 0, 20}, // the last price repeats
        // A specialised unit weighs as three, as the buy button charges: 20, not 12.
        {{10, 12, 15, 20, 30}, 0, 1, 0, 20},
        {{10, 12, 15, 20, 30}, 1, 0, 0, 12},
        // A dead unit not yet destroyed is not part of the crew.
        {{10, 12, 15, 20, 30}, 1, 0, 1, 12},
    };
    for (const Case& c : cases) {
        BuyTriggerWorld w(c.prices);
        // The trigger was initialised before these units existed, so it has to work from the crew
        // as it stands when coins come in.
        for (int i = 0; i < c.plainUnits; ++i)
            w.AddUnit(false);
        for (int i = 0; i < c.specialisedUnits; ++i)
            w.AddUnit(true);
        for (int i = 0; i < c.deadUnits; ++i)
            w.AddUnit(false).isDead(true);
        EXPECT_EQ(w.CoinsAtStart(), c.startsAt)
            << c.plainUnits << " plain, " << c.specialisedUnits << " specialised, " << c.deadUnits << " dead";
    }
}

TEST(TutorialTriggerTest, TheHiddenObjectTutorialAnswersOnlyItsKind) {
    OnboardingWorld w;
    TutorialBrain& brain = w.MakeBrain(
        "Hidden", [&](engine::GameObject& steps, engine::GameObject&) { w.AddFake(steps, "Wait", false); });
    auto& trigger = brain.gameObject().AddComponent<HiddenObjectTutorialTrigger>();
    // Set before Init, so the trigger knows its kind when the first request arrives.
    trigger.hiddenObjectType = HiddenObjectType::HealPotion;
    trigger.Init(w.contexts);
    w.contexts.meta().CreateEntity()->AddHiddenObjectTutorialRequest(HiddenObjectType::SoftCurrency);
    w.DeliverEvents();
    EXPECT_FALSE(brain.IsRunning());
    // A second request on an entity of its own. The earlier one of the wrong kind must neither
    // start the run nor keep this one from starting it.
    w.contexts.meta().CreateEntity()->AddHiddenObjectTutorialRequest(HiddenObjectType::HealPotion);
    w.DeliverEvents();
    EXPECT_TRUE(brain.IsRunning());
}

TEST(TutorialTriggerTest, TheProgressionTutorialFiresOnlyWhileItsLevelIsTheFurthestAndTheLoadedOne) {
    struct Case {
        int loadedLevel;  // 0-based in the one zone
        int highestLevel; // 0-based
        bool fires;
    };
    // The loaded level must be the furthest one and also the trigger's own, which is left at its
    // default, the first level. That is why the last case does not fire although both numbers
    // agree.
    const Case cases[] = {
        {0, 0, true},  // the first level, first played
        {0, 1, false}, // a replay of the first level once the second is unlocked
        {1, 1, false}, // the second level
    };
    for (const Case& c : cases) {
        OnboardingWorld w;
        auto zone = std::make_shared<ZoneConfig>();
        // Two levels, so that index 1 is valid for both the loaded and the highest level.
        zone->levels = {std::make_shared<LevelConfig>(), std::make_shared<LevelConfig>()};
        auto track = std::make_shared<ZoneList>();
        track->zones = {zone};
        MetaEntity& progress = *w.contexts.meta().CreateEntity();
        progress.AddZoneList(ZoneListType::Default, track);
        progress.AddMaxUnlockedZone(zone, 0);
        progress.AddMaxUnlockedLevel(zone->levels[static_cast<std::size_t>(c.highestLevel)], c.highestLevel);
        // The loaded zone and level are the same objects as in the progress entity, so the two can
        // be matched by identity as well as by index.
        w.contexts.meta().ReplaceLoadedZone(zone, 0, track);
        w.contexts.meta().ReplaceLoadedLevel(zone->levels[static_cast<std::size_t>(c.loadedLevel)],
                                             c.loadedLevel);
        TutorialBrain& brain = w.MakeBrain("Progress", [&](engine::GameObject& steps, engine::GameObject&) {
            w.AddFake(steps, "Wait", false);
        });
        brain.gameObject().AddComponent<ProgressionTutorialTrigger>().Init(w.contexts);
        // PreGameplay must not start the run even in the case that fires; the trigger waits for
        // Gameplay.
        w.SetState(GameState::PreGameplay);
        EXPECT_FALSE(brain.IsRunning());
        w.SetState(GameState::Gameplay);
        EXPECT_EQ(brain.IsRunning(), c.fires) << "level " << c.loadedLevel << " of " << c.highestLevel;
    }
}

TEST(TutorialTriggerTest, ThePanelTutorialWaitsForItsUnlockLevelAndNeverHoldsTheMenusClock) {
    // `highest` counts from 1 and is stored as an index one lower. Against the trigger's level 5,
    // a highest of 4 stays quiet while 5 and 6 start the run: the level is a minimum, not an exact
    // match.
    for (int highest : {4, 5, 6}) {
        OnboardingWorld w;
        auto zone = std::make_shared<ZoneConfig>();
        for (int i = 0; i < 6; ++i)
            zone->levels.push_back(std::make_shared<LevelConfig>());
        auto track = std::make_shared<ZoneList>();
        track->zones = {zone};
        MetaEntity& progress = *w.contexts.meta().CreateEntity();
        progress.AddZoneList(ZoneListType::Default, track);
        progress.AddMaxUnlockedZone(zone, 0);
        progress.AddMaxUnlockedLevel(zone->levels[static_cast<std::size_t>(highest - 1)], highest - 1);
        w.contexts.meta().ReplaceLoadedZone(zone, 0, track);
        TutorialBrain& brain = w.MakeBrain(
            "Crew", [&](engine::GameObject& steps, engine::GameObject&) { w.AddFake(steps, "Wait", false); });
        // The trigger recognises its panel by this shared reference. The other panel gets a
        // reference of its own, so opening it starts nothing, whatever level is unlocked.
        auto crewPanel = std::make_shared<SmartReference>();
        auto& trigger = brain.gameObject().AddComponent<OnCurrentMenuPanelTutorialTrigger>();
        trigger.absoluteLevelIndex = 5;
        trigger.smartReference = crewPanel;
        trigger.Init(w.contexts);
        w.SetState(GameState::MainMenu);
        UiEntity& other = *w.contexts.ui().CreateEntity();
        other.AddSmartReference(std::make_shared<SmartReference>());
        other.isCurrentPanel(true);
        w.DeliverEvents();
        EXPECT_FALSE(brain.IsRunning());
        // The first panel keeps its flag, so two entities are marked current; the trigger has to
        // answer to the one that carries its reference.
        UiEntity& panel = *w.contexts.ui().CreateEntity();
        panel.AddSmartReference(crewPanel);
        panel.isCurrentPanel(true);
        w.DeliverEvents();
        EXPECT_EQ(brain.IsRunning(), highest >= 5) << "highest unlocked " << highest;
        // Unlike a run begun in Gameplay, one begun in the main menu does not freeze the clock, so
        // the scale is 1 whether or not the tutorial started.
        EXPECT_EQ(w.frameTimer.TimeScale(), 1.0f);
    }
}

} // namespace
} // namespace Ostrel::Testing
