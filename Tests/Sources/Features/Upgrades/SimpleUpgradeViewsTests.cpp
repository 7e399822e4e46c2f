/*
 * Tests the upgrade buttons, labels and purchase animation one at a time on hand-made configs with
 * round numbers. A button spends coins and raises a level in the meta context; labels and the
 * animation react to that level, whoever changed it. Tests therefore either click a button or
 * replace the level directly, then run a frame so that the event reaches the view. The health
 * label also follows the captain entity in the game context, whose events one test runs by hand.
 */
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenAnimation.h"
#include "Engine/Ui/Image.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"
#include "Sources/Features/Upgrades/Views/SimpleUpgradeButtons.h"
#include "Sources/Features/Upgrades/Views/SimpleUpgradeLabels.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

class SimpleUpgradeViewsTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    SimpleUpgradeViewsTest() {
        ResourcesInitSystem(contexts).Initialize();
        captainConfig_.captainHealth = 100;
        captainConfig_.ultimateDamage = 40;
        // Each row is a bonus followed by its price. The three tracks have different lengths, so a
        // test can pick a long one or one that a single purchase finishes.
        upgradesConfig_.health = {{10.0f, 30}, {25.0f, 60}, {50.0f, 120}};
        upgradesConfig_.damage = {{5.0f, 30}};
        upgradesConfig_.attackSpeed = {{0.15f, 30}, {0.999f, 60}};
        MetaContext& meta = contexts.meta();
        // -1 means nothing bought, so the first purchase on a track brings it to row 0.
        meta.ReplaceSimpleUpgradeMaxHealth(-1);
        meta.ReplaceSimpleUpgradeBaseDamage(-1);
        meta.ReplaceSimpleUpgradeAttackSpeed(-1);
    }

    // The wrapper, the price label and the icon must all be in place before Init, as the view
    // works on them from then on. The frame at the end lets it draw its first price.
    template <typename TButton>
    TButton& Button() {
        engine::GameObject& object = AddElement("Button");
        object.AddComponent<ButtonWrapper>();
        auto& view = object.AddComponent<TButton>();
        view.priceLabel =
            engine::Ref<engine::TextLabel>(AddElement("Price", &object).AddComponent<engine::TextLabel>());
        view.priceIcon =
            engine::Ref<engine::Image>(AddElement("PriceIcon", &object).AddComponent<engine::Image>());
        view.Init(contexts, upgrades_, persistent_);
        Frame();
        return view;
    }
    // The text component comes first and sits on the same object as the label view, which writes
    // into it. The text is returned, since that is all the tests read.
    template <typename TLabel>
    engine::TextLabel& Label() {
        engine::GameObject& object = AddElement("Label");
        auto& text = object.AddComponent<engine::TextLabel>();
        object.AddComponent<TLabel>().Init(contexts, upgrades_, captainConfig_);
        Frame();
        return text;
    }
    // Adds coins and runs a frame, so that the price colour has caught up with the new balance
    // before a test reads it.
    void Pay(int amount) {
        persistent_.Add(ResourceType::SoftCurrency, amount);
        Frame();
    }

    CaptainConfig captainConfig_;
    SimpleUpgradesConfig upgradesConfig_;
    PersistentResourcesService persistent_{contexts};
    // Built before the constructor body fills the rows, so the tests count on the service reading
    // the config it was given and not a copy from construction time. It has to stay declared after
    // that config.
    SimpleUpgradesService upgrades_{contexts, upgradesConfig_, runtime.log()};
};

TEST_F(SimpleUpgradeViewsTest, ThreeBuysMaxAThreeRowTrack) {
    auto& view = Button<SimpleUpgradeHealthButton>();
    const auto* button = view.gameObject().GetComponent<ButtonWrapper>();
    Pay(210);
    struct Step {
        int level;
        std::string price;
        int coinsLeft;
    };
    // The price shown is that of the next row, not the one just bought. The 210 coins are the
    // exact sum of the track: 210 - 30 = 180, 180 - 60 = 120, 120 - 120 = 0.
    for (const Step& step : {Step{0, "60", 180}, Step{1, "120", 120}, Step{2, "MAX", 0}}) {
        view.OnButtonClicked();
        Frame();
        EXPECT_EQ(contexts.meta().simpleUpgradeMaxHealth().level, step.level);
        EXPECT_EQ(view.priceLabel.Get()->text(), step.price) << step.level;
        EXPECT_EQ(persistent_.GetAmount(ResourceType::SoftCurrency), step.coinsLeft) << step.level;
    }
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(view.priceIcon.Get()->gameObject().activeSelf());
    // White although no coins are left: at the top there is no price to fall short of, so the
    // label must not turn red.
    EXPECT_EQ(view.priceLabel.Get()->color, kWhite);
    Pay(500);
    view.OnButtonClicked(); // a stale click at the top
    EXPECT_EQ(contexts.meta().simpleUpgradeMaxHealth().level, 2);
    EXPECT_EQ(persistent_.GetAmount(ResourceType::SoftCurrency), 500);
}

TEST_F(SimpleUpgradeViewsTest, TooFewCoinsChangeNothingAndThePriceStaysRed) {
    auto& view = Button<SimpleUpgradeDamageButton>();
    // One coin short of the first price of 30, the closest case that must still be refused.
    Pay(29);
    EXPECT_EQ(view.priceLabel.Get()->text(), "30");
    EXPECT_EQ(view.priceLabel.Get()->color, kRed);
    view.OnButtonClicked();
    EXPECT_EQ(contexts.meta().simpleUpgradeBaseDamage().level, -1);
    EXPECT_EQ(persistent_.GetAmount(ResourceType::SoftCurrency), 29);
    EXPECT_EQ(view.priceLabel.Get()->color, kRed);
    // Brings the balance to exactly 30, which has to count as enough.
    Pay(1);
    EXPECT_EQ(view.priceLabel.Get()->color, kWhite);
}

TEST_F(SimpleUpgradeViewsTest, AttackSpeedBonusesReadInWholePercentTruncated) {
    // 0.999 gives 99 because the fraction is cut and not rounded. 0.29 is the delicate one: as a
    // float it lies just under 0.29, so multiplying by 100 in double precision and truncating
    // would read 28.
    for (const auto& [bonus, text] :
         {std::pair{0.0f, "+0%"}, std::pair{0.15f, "+15%"}, std::pair{0.999f, "+99%"},
          std::pair{0.29f, "+29%"}, std::pair{1.25f, "+125%"}})
        EXPECT_EQ(FormatAttackSpeedBonus(bonus), text) << bonus;
    engine::TextLabel& label = Label<SimpleAttackSpeedUpgradeLabel>();
    EXPECT_EQ(label.text(), "+0%");
    contexts.meta().ReplaceSimpleUpgradeAttackSpeed(0);
    Frame();
    EXPECT_EQ(label.text(), "+15%");
    contexts.meta().ReplaceSimpleUpgradeAttackSpeed(1);
    Frame();
    EXPECT_EQ(label.text(), "+99%");
}

TEST_F(SimpleUpgradeViewsTest, TheDamageLabelAddsTheBonusToTheUltimate) {
    engine::TextLabel& label = Label<SimpleBaseDamageUpgradeLabel>();
    EXPECT_EQ(label.text(), "40");
    contexts.meta().ReplaceSimpleUpgradeBaseDamage(0);
    Frame();
    // The base of 40 plus the 5 of row 0.
    EXPECT_EQ(label.text(), "45");
}

TEST_F(SimpleUpgradeViewsTest, TheHealthLabelShowsTheCaptainsMaximumOnceThereIsOne) {
    engine::TextLabel& label = Label<SimpleUpgradeHealthLabel>();
    EXPECT_EQ(label.text(), "100");
    contexts.meta().ReplaceSimpleUpgradeMaxHealth(0);
    Frame();
    // Without a captain the label works out the value itself: the configured 100 plus the 10 of
    // row 0.
    EXPECT_EQ(label.text(), "110");
    // Created before the captain, so that it is already collecting when the maximum health is
    // added.
    GameEventSystems gameEvents(contexts);
    gameState.SetState(GameState::MainMenu);
    Frame();
    GameEntity* captain = contexts.game().CreateEntity();
    captain->isCaptain(true);
    // Differs from the computed 110, which proves that the text now comes from the entity and not
    // from the config and level.
    captain->AddMaxHealth(135);
    gameEvents.Execute();
    EXPECT_EQ(label.text(), "135");
    GameEntity* other = contexts.game().CreateEntity();
    other->AddMaxHealth(7); // not the captain: ignored
    gameEvents.Execute();
    EXPECT_EQ(label.text(), "135");
    // The listeners end with the view, in both contexts.
    auto& gameListeners = contexts.game().GetGroup(GameMatcher::AnyMaxHealthListener());
    auto& metaListeners = contexts.meta().GetGroup(MetaMatcher::AnySimpleUpgradeMaxHealthListener());
    // Checked while the view is alive, so the zero below shows a removal and not a listener that
    // was never registered.
    EXPECT_EQ(gameListeners.count(), 1u);
    runtime.Destroy(label.gameObject());
    Frame();
    EXPECT_EQ(gameListeners.count(), 0u);
    EXPECT_EQ(metaListeners.count(), 0u);
}

TEST_F(SimpleUpgradeViewsTest, EveryPurchaseReplaysTheAnimation) {
    engine::GameObject& object = AddElement("PurchaseAnimation");
    auto& behaviour = object.AddComponent<SimpleUpgradeAnimationBehaviour>();
    engine::GameObject& burst = AddElement("Burst", &object);
    auto& animation = burst.AddComponent<engine::tween::TweenAnimation>();
    animation.SetManager(&tweens.manager());
    animation.animationType = engine::tween::TweenAnimation::Kind::Scale;
    animation.endValue = glm::vec4(2.0f);
    // Without auto play, a running animation can only have been started by the behaviour.
    animation.autoPlay = false;
    behaviour.Init(contexts);
    Frames(60); // a second: nothing plays by itself
    EXPECT_FALSE(animation.isPlaying());
    contexts.meta().ReplaceSimpleUpgradeBaseDamage(0);
    Frame();
    EXPECT_TRUE(animation.isPlaying());
    Frames(60);
    // The first play must be over before the next purchase, or the last check could pass on the
    // old one. That purchase is on another track, which shows that the replay is not tied to a
    // single one.
    EXPECT_FALSE(animation.isPlaying());
    contexts.meta().ReplaceSimpleUpgradeAttackSpeed(0);
    Frame();
    EXPECT_TRUE(animation.isPlaying());
}

} // namespace
} // namespace Ostrel
