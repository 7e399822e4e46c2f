/*
 * Puts the captain's and crew's UI views on hand-built objects and checks what they show and which
 * request entities their clicks create. The fixture supplies services, configs and a fixed random
 * seed; its builders add a ButtonWrapper, wire the child objects and only then call Init. Tests
 * change entities, coins or the timer and then step frames before reading the views. No spawn or
 * attack systems are run, so requests stay in the game context and can be counted. The health and
 * species tests step through GameFrame, which runs the game event systems ahead of the frame.
 */
#include "Engine/Core/Random.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/Views/CaptainViews.h"
#include "Sources/Features/Units/Views/CrewButtons.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

class CrewButtonsTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    // The members are already constructed when this body runs, so the price and the refresh time
    // are filled in after the services are built but before any view's Init. The tests' arithmetic
    // hangs on both values: 12 coins a unit and 6 seconds between ultimates.
    CrewButtonsTest() {
        ResourcesInitSystem(contexts).Initialize();
        timer_.Start();
        unitsConfig_.randomUnitPrices = {12};
        captainConfig_.ultimateRefreshTime = 6.0f;
    }

    BuyRandomUnitButton& BuyButton() {
        engine::GameObject& object = AddElement("RandomUnitButton");
        object.AddComponent<ButtonWrapper>();
        engine::GameObject& labelObject = AddElement("Price", &object);
        auto& label = labelObject.AddComponent<engine::TextLabel>();
        auto& view = object.AddComponent<BuyRandomUnitButton>();
        view.priceLabel = engine::Ref<engine::TextLabel>(label);
        view.Init(contexts, units_, round_);
        Frame();
        return view;
    }
    // Unlike BuyButton, this returns without stepping a frame, so the test can create the captain
    // and enter Gameplay before the first one.
    UltimateAttackButton& UltimateButton() {
        engine::GameObject& object = AddElement("UltimateButton");
        object.AddComponent<ButtonWrapper>();
        engine::GameObject& fillObject = AddElement("Fill", &object);
        auto& fill = fillObject.AddComponent<engine::Image>();
        engine::GameObject& ready = AddElement("Ready", &object);
        auto& view = object.AddComponent<UltimateAttackButton>();
        view.fillImage = engine::Ref<engine::Image>(fill);
        view.activeGroup = engine::Ref<engine::GameObject>(ready);
        view.Init(contexts, captainConfig_, perks_, units_, upgrades_, timer_);
        return view;
    }
    void GameFrame() {
        gameEvents_.Execute();
        Frame();
    }
    void GameFrames(int count) {
        for (int i = 0; i < count; ++i)
            GameFrame();
    }
    void Pay(int amount) {
        round_.Add(ResourceType::SoftCurrency, amount);
        Frame();
    }
    std::size_t SpawnRequests() {
        return contexts.game().GetGroup(GameMatcher::SpawnUnitRequest()).GetEntities().size();
    }

    // Members are initialised in declaration order, and later ones take earlier ones as arguments:
    // units_ needs unitsConfig_, persistent_ and random_, and upgrades_ needs upgradesConfig_.
    // Keep each dependency above its user.
    FrameTimer timer_{runtime.time()};
    UnitsConfig unitsConfig_;
    CaptainConfig captainConfig_;
    SimpleUpgradesConfig upgradesConfig_;
    PersistentResourcesService persistent_{contexts};
    RoundResourcesService round_{contexts};
    engine::Random random_{1};
    // The predicate reports each feature as unlocked, so no unlock state can hold back a purchase.
    UnitsService units_{contexts, unitsConfig_, [](UnlockableFeatureType) { return true; }, persistent_,
                        random_};
    PerksService perks_{contexts};
    SimpleUpgradesService upgrades_{contexts, upgradesConfig_, runtime.log()};
    GameEventSystems gameEvents_{contexts};
};

TEST_F(CrewButtonsTest, ThePriceTurnsWhiteAndTheButtonLiveOnceItIsAffordable) {
    BuyRandomUnitButton& view = BuyButton();
    // 10 is short of the price of 12; the later 2 brings the sum to exactly 12, which shows that
    // an equal amount is enough.
    Pay(10);
    const auto* button = view.gameObject().GetComponent<ButtonWrapper>();
    const engine::TextLabel* label = view.priceLabel.Get();
    EXPECT_EQ(label->text(), "12");
    EXPECT_EQ(label->color, kRed);
    EXPECT_FALSE(button->Interactable());
    Pay(2);
    EXPECT_EQ(label->color, kWhite);
    EXPECT_TRUE(button->Interactable());
}

TEST_F(CrewButtonsTest, ABuyWithoutASlotChargesNothing) {
    BuyRandomUnitButton& view = BuyButton();
    // 30 coins pay for two units and leave too little for a third: 30 - 12 = 18, 18 - 12 = 6.
    Pay(30);
    view.Click();
    EXPECT_EQ(round_.GetAmount(ResourceType::SoftCurrency), 30);
    EXPECT_EQ(SpawnRequests(), 0u);
    // A slot with -1 holds no unit. Its presence is the only thing the test changes between the
    // refused click and the one that pays.
    contexts.game().CreateEntity()->AddUnitSlot(-1);
    view.Click();
    EXPECT_EQ(round_.GetAmount(ResourceType::SoftCurrency), 18);
    EXPECT_EQ(SpawnRequests(), 1u);
    view.Click();
    EXPECT_EQ(round_.GetAmount(ResourceType::SoftCurrency), 6);
    view.Click(); // 6 does not cover 12
    EXPECT_EQ(round_.GetAmount(ResourceType::SoftCurrency), 6);
    EXPECT_EQ(SpawnRequests(), 2u);
}

TEST_F(CrewButtonsTest, TheUltimateButtonFillsAndIsLiveOnlyInGameplayOnceReady) {
    UltimateAttackButton& view = UltimateButton();
    const auto* button = view.gameObject().GetComponent<ButtonWrapper>();
    GameEntity* captain = contexts.game().CreateEntity();
    captain->isCaptain(true);
    // The refresh is measured from this stamp, so with 0 the fill is the timer's time divided by
    // 6.
    captain->AddLastAttackTimestamp(0.0f);
    gameState.SetState(GameState::Gameplay);
    EXPECT_FALSE(view.activeGroup.Get()->activeSelf());
    for (int i = 0; i < 150; ++i) { // 3 s of 6
        timer_.Update(kFrame);
        Frame();
    }
    EXPECT_NEAR(view.fillImage.Get()->fillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(button->Interactable());
    // 150 frames made 3 s, so a frame is 0.02 s; 160 more bring the time to 6.2 s, clear of
    // rounding around the 6 s limit.
    for (int i = 0; i < 160; ++i) {
        timer_.Update(kFrame);
        Frame();
    }
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(view.activeGroup.Get()->activeSelf());
    view.Click();
    EXPECT_EQ(contexts.game().GetGroup(GameMatcher::UltimateAttackRequest()).GetEntities().size(), 1u);
    // A level's end leaves nothing to fire into the next level's start.
    gameState.SetState(GameState::GameOver);
    Frame();
    EXPECT_FALSE(button->Interactable());
    // The first request is still there, so the count stays 1 if this click is ignored and would
    // become 2 otherwise.
    view.Click();
    EXPECT_EQ(contexts.game().GetGroup(GameMatcher::UltimateAttackRequest()).GetEntities().size(), 1u);
}

TEST_F(CrewButtonsTest, TheHealthBarReadsHealthAndBlinksAtOrBelowItsThreshold) {
    engine::GameObject& object = AddElement("CaptainHealthBar");
    auto& bar = object.AddComponent<engine::Image>();
    auto& label = AddElement("Text", &object).AddComponent<engine::TextLabel>();
    auto& blink = AddElement("Blink", &object).AddComponent<engine::CanvasGroup>();
    blink.alpha = 0.0f;
    auto& view = object.AddComponent<CaptainHealthBar>();
    view.hpBar = engine::Ref<engine::Image>(bar);
    view.text = engine::Ref<engine::TextLabel>(label);
    view.lowHealthBlink = engine::Ref<engine::CanvasGroup>(blink);
    view.Init(contexts, tweens.manager());
    GameEntity* captain = contexts.game().CreateEntity();
    captain->isCaptain(true);
    captain->AddMaxHealth(100);
    captain->AddHealth(75);
    gameState.SetState(GameState::Gameplay);
    GameFrame();
    EXPECT_EQ(label.text(), "HP: 75/100");
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.75f);
    EXPECT_FALSE(view.blinking());
    captain->ReplaceHealth(30); // 0.3 is not above 0.3
    GameFrame();
    EXPECT_TRUE(view.blinking());
    // 25 frames of 0.02 s give the blink half a second to lift alpha from 0.
    GameFrames(25);
    EXPECT_GT(blink.alpha, 0.0f);
    // 31 of 100 is 0.31, just above the threshold of 0.3, so one health point ends the blink and
    // alpha must be back at 0 within the frame.
    captain->ReplaceHealth(31);
    GameFrame();
    EXPECT_FALSE(view.blinking());
    EXPECT_EQ(blink.alpha, 0.0f);
    GameFrames(10);
    EXPECT_EQ(blink.alpha, 0.0f) << "the blink tween is gone";
    EXPECT_EQ(label.text(), "HP: 31/100");
}

TEST_F(CrewButtonsTest, TheSpeciesLabelCountsLivingUnitsOfItsSpecies) {
    auto& label = AddElement("Frogs").AddComponent<engine::TextLabel>();
    auto& view = label.gameObject().AddComponent<SpeciesCountLabel>();
    view.species = SpeciesType::Frog;
    view.Init(contexts);
    gameState.SetState(GameState::Gameplay);
    GameFrame();
    const auto add = [this](SpeciesType species) {
        GameEntity* unit = contexts.game().CreateEntity();
        unit->AddSpecies(species);
        unit->AddUnit(std::make_shared<UnitConfig>());
        return unit;
    };
    add(SpeciesType::Frog);
    add(SpeciesType::Duck);
    GameFrame();
    EXPECT_EQ(label.text(), "1");
    // With these two, three frogs exist, one of them dead, besides the duck: the label must say 2.
    add(SpeciesType::Frog)->isDead(true);
    add(SpeciesType::Frog);
    GameFrame();
    EXPECT_EQ(label.text(), "2");
}

} // namespace
} // namespace Ostrel
