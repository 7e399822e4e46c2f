/*
 * Builds a shop window out of engine components, connects it to a real ItemShop and checks what
 * the player would see and pay. An open request enters as an entity in the game context, and
 * OpenShop runs two game frames before a test looks at the window, the buttons or the time scale.
 * Clicks go through the engine button's event or straight to the view's Click, and a GameFrame
 * follows before results are read. The views, the shop, the perks and the round's currency share
 * one set of contexts, so coins and perk levels carry over when a test opens the shop again.
 */
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/Shop/Services/ItemShop.h"
#include "Sources/Features/Shop/Views/ShopButtons.h"
#include "Sources/Features/Shop/Views/ShopChoiceScreenView.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

// One more than the default maxAmount of 3 in Item, so a limited item leaves a star over that has
// to be hidden.
constexpr int kStars = 4;

// The shop window as the content builds it: the view and its window, three
// buy buttons (20, 30, 40) with four level stars each, skip and reroll.
class ShopViewsTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    // The order matters to whoever extends this: resources are initialised and the timer started
    // first, the views are built and initialised next, and only then does the run begin with its
    // captain and its free reroll count. The reroll button is initialised last, when both of those
    // exist.
    ShopViewsTest() {
        ResourcesInitSystem(contexts).Initialize();
        timer_.Start();
        captainConfig_.rerollPrice = 10;
        activeStar_.texture = "active";
        inactiveStar_.texture = "inactive";

        window_ = &AddWindow("ShopWindow");
        engine::GameObject& root = window_->gameObject();
        for (int price : {20, 30, 40}) {
            engine::GameObject& object = Part("Buy" + std::to_string(price), root);
            buttons_.push_back(&object.AddComponent<ShopBuyButton>());
            pushes_.push_back(&object.AddComponent<engine::Button>());
            ShopBuyButton& button = *buttons_.back();
            button.price = price;
            button.displayName =
                engine::Ref<engine::TextLabel>(Part("Name", object).AddComponent<engine::TextLabel>());
            button.description =
                engine::Ref<engine::TextLabel>(Part("Description", object).AddComponent<engine::TextLabel>());
            engine::GameObject& panelObject = Part("Level", object);
            auto& panel = panelObject.AddComponent<ItemLevelPanel>();
            panel.activeSprite = engine::AssetRef<engine::Sprite>(&activeStar_);
            panel.inactiveSprite = engine::AssetRef<engine::Sprite>(&inactiveStar_);
            for (int i = 0; i < kStars; ++i)
                panel.levelStars.emplace_back(Part("Star", panelObject).AddComponent<engine::Image>());
            button.levelView = engine::Ref<ItemLevelPanel>(panel);
            // Init comes after the price, the labels and the level panel are in place, so the
            // button never meets the shop half built.
            button.Init(shop_);
        }
        engine::GameObject& skipObject = Part("Skip", root);
        skip_ = &skipObject.AddComponent<SkipChoiceButton>();
        skip_->button = engine::Ref<engine::Button>(skipObject.AddComponent<engine::Button>());
        skip_->Init(shop_);

        engine::GameObject& rerollObject = AddElement("Reroll", &root);
        rerollObject.AddComponent<ButtonWrapper>();
        reroll_ = &rerollObject.AddComponent<ItemsRerollButton>();
        reroll_->priceText =
            engine::Ref<engine::TextLabel>(Part("Price", rerollObject).AddComponent<engine::TextLabel>());
        coin_ = &Part("Coin", rerollObject);
        reroll_->coinIcon = engine::Ref<engine::GameObject>(*coin_);

        view_ = &root.AddComponent<ShopChoiceScreenView>();
        for (ShopBuyButton* button : buttons_)
            view_->itemButtons.emplace_back(*button);
        view_->Init(contexts, shop_, perks_);
        Frame();

        // A run: the captain, no free rerolls, Gameplay.
        captain_ = contexts.game().CreateEntity();
        captain_->isCaptain(true);
        captain_->AddMaxHealth(200);
        captain_->AddHealth(200);
        // Zero free rerolls means the fee of 10 applies from the start; the reroll test raises the
        // count itself.
        contexts.game().ReplaceFreeRerollsRemaining(0);
        reroll_->Init(contexts, shop_, captainConfig_);
        gameState.SetState(GameState::Gameplay);
        Frames(2);
    }

    // A child without a ui entity of its own: it serves the window's.
    engine::GameObject& Part(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.transform().SetParent(&parent.transform());
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    // The base price of 25 matches none of the button prices 20, 30 and 40, so the balance after a
    // purchase tells which price was charged. items_ keeps a share of each config, so raw pointers
    // to it stay valid for the whole test.
    std::shared_ptr<ItemConfig> Item(const char* name, int maxAmount = 3, bool limited = true) {
        auto item = std::make_shared<ItemConfig>();
        item->displayName = name;
        item->itemDescription = std::string("about ") + name;
        item->maxAmount = maxAmount;
        item->limitedAmount = limited;
        item->basePrice = 25;
        items_.push_back(item);
        return item;
    }
    // Game events run before the ui frame, so the views' reactions to an event are already in
    // place when the windows are stepped.
    void GameFrame() {
        gameEvents_.Execute();
        Frame();
    }
    // The request gets its own copy of the list, which lets a test open the shop several times
    // with the same offers.
    void OpenShop(const ItemList& offers) {
        contexts.game().CreateEntity()->AddOpenItemShopRequest(std::make_shared<ItemList>(offers));
        GameFrame();
        GameFrame();
    }
    // Credits the player, despite the name. The frame afterwards gives the reroll button the
    // chance to follow the new balance.
    void Pay(int amount) {
        round_.Add(ResourceType::SoftCurrency, amount);
        GameFrame();
    }
    int Soft() { return round_.GetAmount(ResourceType::SoftCurrency); }
    std::size_t Perks() { return contexts.game().GetGroup(GameMatcher::ActivePerk()).GetEntities().size(); }
    // Hidden buttons and buttons without an item are left out. A set ignores which button shows
    // which offer, and since duplicates would collapse, three names from three buttons also prove
    // that no offer is shown twice.
    std::set<std::string> ShownNames() {
        std::set<std::string> names;
        for (ShopBuyButton* button : buttons_)
            if (button->gameObject().activeSelf() && button->itemConfig)
                names.insert(button->displayName.Get()->text());
        return names;
    }
    // Matches by config identity, not by name, and does not look at whether the button is visible.
    // The result is null when no button holds the item, so callers that dereference it must ask
    // for an item on offer.
    ShopBuyButton* Showing(const std::shared_ptr<ItemConfig>& item) {
        for (ShopBuyButton* button : buttons_)
            if (button->itemConfig == item)
                return button;
        return nullptr;
    }
    // Presses the engine button that shares the object with this view, found by the common index
    // of buttons_ and pushes_. This also covers the wiring from onClick to the purchase, which a
    // direct call of the view's Click would pass over.
    void Click(ShopBuyButton& button) {
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (buttons_[i] == &button)
                pushes_[i]->onClick().Emit();
        GameFrame();
    }
    // Draws the panel as text: '-' for a hidden star, '*' for a lit one and 'o' for a visible
    // unlit one. Level 2 of 3 on four stars reads "**o-". Sprites are compared by address, so the
    // panel must use the fixture's own two.
    std::string Stars(const ShopBuyButton& button) {
        std::string stars;
        for (const auto& star : button.levelView.Get()->levelStars) {
            const engine::Image* image = star.Get();
            if (!image->gameObject().activeSelf())
                stars += '-';
            else
                stars += image->sprite() == &activeStar_ ? '*' : 'o';
        }
        return stars;
    }

    // Members are constructed in the order they are declared, and shop_ is built from the timer,
    // perks, resources, config and random source, so it has to stay below all of them.
    FrameTimer timer_{runtime.time()};
    CaptainConfig captainConfig_;
    PerksService perks_{contexts};
    RoundResourcesService round_{contexts};
    // A fixed seed makes the shop's draws repeat from run to run.
    engine::Random random_{17};
    ItemShop shop_{contexts, gameState, timer_, perks_, round_, captainConfig_, random_};
    GameEventSystems gameEvents_{contexts};
    engine::Sprite activeStar_;
    engine::Sprite inactiveStar_;
    std::vector<std::shared_ptr<ItemConfig>> items_;
    Window* window_ = nullptr;
    std::vector<ShopBuyButton*> buttons_;
    // Filled in step with buttons_: the same index means the same object.
    std::vector<engine::Button*> pushes_;
    SkipChoiceButton* skip_ = nullptr;
    ItemsRerollButton* reroll_ = nullptr;
    engine::GameObject* coin_ = nullptr;
    ShopChoiceScreenView* view_ = nullptr;
    GameEntity* captain_ = nullptr;
};

TEST_F(ShopViewsTest, TheRequestOpensTheWindowWithTheThreeOffersAndStopsTime) {
    EXPECT_EQ(window_->gameObject().GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_FALSE(window_->IsOpened());
    OpenShop({Item("a"), Item("b"), Item("c")});
    EXPECT_TRUE(window_->IsOpened());
    EXPECT_EQ(timer_.TimeScale(), 0.0f);
    EXPECT_EQ(gameState.CurrentSubState(), GameSubState::PerkPick);
    EXPECT_EQ(ShownNames(), (std::set<std::string>{"a", "b", "c"}));
    // Compared with the item this very button holds, because the test does not assume which offer
    // lands on the first button.
    EXPECT_EQ(buttons_[0]->description.Get()->text(), "about " + buttons_[0]->itemConfig->displayName);
}

// Each pass opens the shop, closes it one way and expects the time scale back at 1. It then sets
// the scale to 0.5 and runs two more frames: a second restore, triggered by the window finishing
// its close, would show up as 1.
TEST_F(ShopViewsTest, EveryWayOfClosingLetsTimeRunOnce) {
    enum class Way { Buy, Skip, StateChange, OtherClose };
    for (Way way : {Way::Buy, Way::Skip, Way::StateChange, Way::OtherClose}) {
        // The StateChange pass ends in GameOver, so every pass has to re-enter Gameplay before it
        // can open the shop.
        gameState.SetState(GameState::Gameplay);
        Frames(2);
        Pay(100);
        OpenShop({Item("a"), Item("b"), Item("c")});
        ASSERT_TRUE(window_->IsOpened()) << static_cast<int>(way);
        switch (way) {
        case Way::Buy:
            Click(*buttons_[0]);
            break;
        case Way::Skip:
            skip_->button.Get()->onClick().Emit();
            GameFrame();
            break;
        case Way::StateChange:
            gameState.SetState(GameState::GameOver);
            GameFrame();
            break;
        case Way::OtherClose:
            // Closes the window directly, without the shop being told by a button; the shop must
            // still notice and let time run.
            window_->Close();
            GameFrame();
            break;
        }
        EXPECT_EQ(timer_.TimeScale(), 1.0f) << static_cast<int>(way);
        EXPECT_EQ(gameState.CurrentSubState(), GameSubState::None) << static_cast<int>(way);
        EXPECT_FALSE(shop_.IsOpen()) << static_cast<int>(way);
        // Another owner of the scale is not overruled when the window's close follows.
        timer_.TimeScale(0.5f);
        GameFrame();
        GameFrame();
        EXPECT_FALSE(window_->IsOpened()) << static_cast<int>(way);
        EXPECT_EQ(timer_.TimeScale(), 0.5f) << static_cast<int>(way);
        timer_.TimeScale(1.0f);
    }
    // Totals over all four passes: only Skip may count as a skip, and only Buy may grant a perk.
    EXPECT_EQ(contexts.game().itemSkipCount().value, 1);
    EXPECT_EQ(Perks(), 1u);
}

// The last button is the empty one with two offers as well as with none. Each pass adds 100 coins,
// more than its price of 40, so a lack of money cannot be the reason that nothing is bought.
TEST_F(ShopViewsTest, AButtonWithoutAnItemIsHiddenAndBuysNothing) {
    struct Case {
        int offers;
        int shown;
    };
    for (const Case& c : {Case{2, 2}, Case{0, 0}}) {
        Pay(100);
        ItemList offers;
        for (int i = 0; i < c.offers; ++i)
            offers.push_back(Item(i == 0 ? "a" : "b"));
        OpenShop(offers);
        ASSERT_TRUE(window_->IsOpened());
        int shown = 0;
        for (ShopBuyButton* button : buttons_)
            shown += button->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        ShopBuyButton& empty = *buttons_.back();
        EXPECT_FALSE(empty.gameObject().activeSelf());
        const int before = Soft();
        // Called on the view directly, since a hidden button could not be pressed by a player.
        empty.Click();
        GameFrame();
        EXPECT_EQ(Perks(), 0u);
        EXPECT_EQ(Soft(), before);
        EXPECT_TRUE(window_->IsOpened()) << "nothing bought, nothing closed";
        skip_->Click();
        GameFrame();
        EXPECT_FALSE(window_->IsOpened());
        EXPECT_EQ(timer_.TimeScale(), 1.0f);
    }
}

// Walks the 30 button over its limit: 29 coins buy nothing, one more makes 30 and the purchase
// leaves 0. Had the item's 25 been charged, the first click would have gone through and left 4.
TEST_F(ShopViewsTest, AButtonChargesItsOwnPriceAndTwoBuysLightTwoStars) {
    Pay(29);
    OpenShop({Item("x"), Item("y"), Item("z")});
    ShopBuyButton* thirty = buttons_[1];
    // Copied before the purchase, so the level check does not depend on what the button holds once
    // the shop has closed.
    const auto offered = thirty->itemConfig;
    Click(*thirty);
    EXPECT_EQ(Soft(), 29) << "29 does not cover 30";
    EXPECT_TRUE(window_->IsOpened());
    Pay(1);
    Click(*thirty);
    EXPECT_EQ(Soft(), 0) << "the button's 30, not the item's 25";
    EXPECT_EQ(perks_.GetItemLevel(offered.get()), 1);

    const auto kept = Item("kept", 3);
    const auto unlimited = Item("unlimited", 3, false);
    const ItemList offers{kept, unlimited, Item("other", 3)};
    // 100 coins cover the dearest button, so the purchase works whichever button shows the item.
    Pay(100);
    OpenShop(offers);
    Click(*Showing(kept));
    Pay(100);
    OpenShop(offers);
    Click(*Showing(kept));
    // Opened a third time only to look: two purchases have brought the item to level 2, and the
    // limited amount of 3 leaves one star unlit. The unlimited item has no level to count towards,
    // so its panel is hidden.
    OpenShop(offers);
    EXPECT_EQ(Stars(*Showing(kept)), "**o-") << "level 2 of 3";
    EXPECT_TRUE(Showing(kept)->levelView.Get()->gameObject().activeSelf());
    EXPECT_FALSE(Showing(unlimited)->levelView.Get()->gameObject().activeSelf());
}

// With exactly three offers a reroll can only come up with the same three, possibly on other
// buttons. A balance of 10 against a fee of 10 shows that the exact amount is enough.
TEST_F(ShopViewsTest, ARerollOfExactlyTheFeeShowsTheSameThreeAndDisablesTheButton) {
    const auto* button = reroll_->gameObject().GetComponent<ButtonWrapper>();
    OpenShop({Item("a"), Item("b"), Item("c")});
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(reroll_->priceText.Get()->text(), "10");
    EXPECT_TRUE(coin_->activeSelf());
    Pay(10);
    EXPECT_TRUE(button->Interactable());
    reroll_->Click();
    GameFrame();
    EXPECT_EQ(Soft(), 0);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(contexts.game().rerollCount().value, 1);
    EXPECT_EQ(ShownNames(), (std::set<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(window_->IsOpened()) << "a reroll keeps the shop open";
    EXPECT_EQ(timer_.TimeScale(), 0.0f);

    // While free rerolls remain the fee gives way to the free text.
    contexts.game().ReplaceFreeRerollsRemaining(1);
    // Refreshes the button by hand after the count was changed. The balance is 0 here, so only the
    // free reroll can make it interactable.
    reroll_->UpdateButtonState();
    EXPECT_EQ(reroll_->priceText.Get()->text(), "FREE");
    EXPECT_FALSE(coin_->activeSelf());
    EXPECT_TRUE(button->Interactable());
}

} // namespace
} // namespace Ostrel
