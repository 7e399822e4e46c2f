/*
 * Drives the merge button, the window with its cards and the outline of a marked unit, without the
 * systems that search and merge. Tests set the Picked and MergeCandidate flags by hand; GameFrame
 * passes such changes on to the listening views and then runs a frame. A click on the button stops
 * time and opens the window, which offers the picked unit's next level; a click on a card leaves a
 * merge request, closes the window and lets time run. A second fixture watches the outline through
 * the material that is drawn.
 */
#include "Engine/Core/Random.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Image.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Merging/Processors/AddMergeWindowComponent.h"
#include "Sources/Features/Merging/Views/MergeViews.h"
#include "Sources/Features/Merging/Views/UnitMergeBehaviour.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Config = std::shared_ptr<UnitConfig>;

// The description is made from the name, so each card text can be traced to its config: "A" gives
// "about A". Without icons given, the list stays empty.
Config Kind(const char* name, std::vector<std::string> icons = {}) {
    auto config = std::make_shared<UnitConfig>();
    config->name = name;
    config->description = std::string("about ") + name;
    config->behaviorIcons = std::move(icons);
    return config;
}

// Levels: A | B, C | D (one family), and E | F (another): A's next level has two alternatives, E's one.
class MergeViewsTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    static constexpr int kCards = 3;
    static constexpr int kIcons = 4;

    MergeViewsTest() {
        timer_.Start();
        // The rules are filled in after the units service was built with this config, so the
        // service has to read them later than its construction.
        unitsConfig_.merging = {
            MergingList{{EvolutionLevel{{a_}}, EvolutionLevel{{b_, c_}}, EvolutionLevel{{d_}}}},
            MergingList{{EvolutionLevel{{e_}}, EvolutionLevel{{f_}}}}};
        Window& window = AddWindow("MergeWindow");
        // The first test relies on this component: it expects the window's entity to carry the
        // MergeWindow flag.
        window.gameObject().AddComponent<AddMergeWindowComponent>();
        windowView_ = &window.gameObject().AddComponent<MergeWindow>();
        // There are three cards, but no level here offers more than two alternatives, so at least
        // one card has to be hidden each time.
        for (int i = 0; i < kCards; ++i) {
            engine::GameObject& card = AddElement("Card" + std::to_string(i), &window.gameObject());
            card.AddComponent<ButtonWrapper>();
            auto& view = card.AddComponent<MergeUnitCard>();
            view.nameLabel =
                engine::Ref<engine::TextLabel>(AddElement("Name", &card).AddComponent<engine::TextLabel>());
            view.descriptionLabel = engine::Ref<engine::TextLabel>(
                AddElement("Description", &card).AddComponent<engine::TextLabel>());
            view.iconImage =
                engine::Ref<engine::Image>(AddElement("Icon", &card).AddComponent<engine::Image>());
            // Four images per card leave room for a partly filled row, since the longest icon list
            // here has two entries.
            for (int k = 0; k < kIcons; ++k)
                view.behaviorIcons.emplace_back(
                    AddElement("Behavior" + std::to_string(k), &card).AddComponent<engine::Image>());
            view.Init(nullptr);
            windowView_->cards.emplace_back(view);
        }
        // Comes after the loop, so the window has its full list of cards when it is initialised.
        windowView_->Init(contexts, units_, timer_);
        engine::GameObject& buttonObject = AddElement("MergeButton");
        buttonObject.AddComponent<ButtonWrapper>();
        button_ = &buttonObject.AddComponent<MergeButton>();
        // The button knows its window through the window's entity component; one test clears this
        // reference.
        button_->windowToOpen.entityReference =
            engine::Ref<UiObjectEntity>(*window.gameObject().GetComponent<UiObjectEntity>());
        button_->Init(contexts, timer_);
        Frame();
        // The state is set once the views are initialised, and the GameFrame after it delivers the
        // change to their listeners.
        gameState.SetState(GameState::Gameplay);
        GameFrame();
    }

    // Events go first, so that the frame already runs with what the listeners changed.
    void GameFrame() {
        gameEvents_.Execute();
        Frame();
    }
    // No search runs in this fixture, so both flags are set by hand and any config can be picked,
    // even one of a top level that the search would pass over.
    GameEntity* Pick(const Config& config) {
        GameEntity* unit = contexts.game().CreateEntity();
        unit->AddUnit(config);
        unit->isPicked(true);
        unit->isMergeCandidate(true);
        GameFrame();
        return unit;
    }
    // Opening takes more than the click, hence the two frames. Whether the window is open is left
    // to the caller, because in some cases it closes again at once.
    void OpenWithButton() {
        button_->Click();
        GameFrame();
        GameFrame();
    }
    Window& TheWindow() { return *windowView_->gameObject().GetComponent<Window>(); }
    bool ButtonLive() { return button_->gameObject().GetComponent<ButtonWrapper>()->Interactable(); }
    MergeUnitCard& Card(int i) { return *windowView_->cards[static_cast<std::size_t>(i)].Get(); }
    std::vector<GameEntity*> Requests() {
        return contexts.game().GetGroup(GameMatcher::MergeRequest()).GetEntities();
    }

    // The contexts and the runtime come from the base class and exist before these members, which
    // are built in the order they are declared.
    FrameTimer timer_{runtime.time()};
    Config a_ = Kind("A"), b_ = Kind("B", {"Icons/Shoot", "Icons/Heal"}), c_ = Kind("C"), d_ = Kind("D"),
           e_ = Kind("E"), f_ = Kind("F");
    UnitsConfig unitsConfig_;
    PersistentResourcesService persistent_{contexts};
    engine::Random random_{1};
    UnitsService units_{contexts, unitsConfig_, [](UnlockableFeatureType) { return true; }, persistent_,
                        random_};
    GameEventSystems gameEvents_{contexts};
    MergeWindow* windowView_ = nullptr;
    MergeButton* button_ = nullptr;
};

TEST_F(MergeViewsTest, TheButtonIsLiveWhileAUnitIsPicked) {
    EXPECT_FALSE(ButtonLive());
    GameEntity* picked = Pick(a_);
    EXPECT_TRUE(ButtonLive());
    // Clearing the flag alone does not reach the button; the events in the next GameFrame do that.
    picked->isPicked(false);
    GameFrame();
    EXPECT_FALSE(ButtonLive());
    EXPECT_TRUE(EntityOf(TheWindow().gameObject())->isMergeWindow());
}

TEST_F(MergeViewsTest, TheCardsOfferTheNextLevelAndHideTheRest) {
    struct Case {
        const char* name;
        Config picked;
        std::vector<Config> shown;
    };
    for (const Case& c : {Case{"two alternatives", a_, {b_, c_}}, Case{"one alternative", e_, {f_}}}) {
        SCOPED_TRACE(c.name);
        // Units of the earlier case go first, so that one unit at most is picked.
        for (GameEntity* unit : contexts.game().GetGroup(GameMatcher::Unit()).GetEntities())
            unit->Destroy();
        Pick(c.picked);
        OpenWithButton();
        ASSERT_TRUE(TheWindow().IsOpened());
        EXPECT_FLOAT_EQ(timer_.TimeScale(), 0.0f);
        EXPECT_FALSE(ButtonLive()) << "one open at a time";
        for (int i = 0; i < kCards; ++i) {
            // With two alternatives, cards 0 and 1 are active and card 2 is hidden; with one, card
            // 0 alone is active.
            const bool shown = static_cast<std::size_t>(i) < c.shown.size();
            EXPECT_EQ(Card(i).gameObject().activeSelf(), shown) << "card " << i;
            // Hidden cards are not checked further, because there is no config to compare them
            // with.
            if (!shown)
                continue;
            EXPECT_EQ(Card(i).config(), c.shown[static_cast<std::size_t>(i)]);
            EXPECT_EQ(Card(i).nameLabel.Get()->text(), c.shown[static_cast<std::size_t>(i)]->name);
            EXPECT_EQ(Card(i).descriptionLabel.Get()->text(),
                      c.shown[static_cast<std::size_t>(i)]->description);
        }
        // The next case has to start from a closed window, or its click would not show that the
        // button opens it.
        TheWindow().Close();
        GameFrame();
    }
}

TEST_F(MergeViewsTest, ACardShowsOneBehaviourIconPerEntryAndHidesTheOthers) {
    Pick(a_);
    OpenWithButton();
    const MergeUnitCard& card = Card(0); // B, two icons
    // The list has two entries, so images 0 and 1 are active and 2 and 3 are hidden.
    for (int k = 0; k < kIcons; ++k)
        EXPECT_EQ(card.behaviorIcons[static_cast<std::size_t>(k)].Get()->gameObject().activeSelf(), k < 2)
            << k;
    const MergeUnitCard& plain = Card(1); // C, none
    for (int k = 0; k < kIcons; ++k)
        EXPECT_FALSE(plain.behaviorIcons[static_cast<std::size_t>(k)].Get()->gameObject().activeSelf()) << k;
}

TEST_F(MergeViewsTest, APickedCardAsksForThatMergeClosesTheWindowAndRunsTime) {
    Pick(a_);
    OpenWithButton();
    // The second card is used on purpose: it holds C, so a request that took the first alternative
    // would fail the check.
    Card(1).Click();
    // The request is there as soon as the click returns, while the window needs the two frames
    // below to close.
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front()->mergeRequest().targetConfig, c_);
    GameFrame();
    GameFrame();
    EXPECT_FALSE(TheWindow().IsOpened());
    EXPECT_FLOAT_EQ(timer_.TimeScale(), 1.0f);
}

TEST_F(MergeViewsTest, HoweverTheWindowClosesWithoutAPickTimeRunsAgain) {
    struct Case {
        const char* name;
        Config picked; // null: nothing picked
        // True if the window is expected to be shut by the end of OpenWithButton, because there is
        // nothing to offer.
        bool closesItself;
    };
    for (const Case& c : {Case{"nothing picked", nullptr, true}, Case{"a top-level unit picked", d_, true},
                          Case{"the game leaves Gameplay", a_, false}}) {
        SCOPED_TRACE(c.name);
        // The last case leaves the game in GameOver, so each case sets its own starting state and
        // does not depend on the order.
        gameState.SetState(GameState::Gameplay);
        for (GameEntity* unit : contexts.game().GetGroup(GameMatcher::Unit()).GetEntities())
            unit->Destroy();
        // Lets the views hear of the removed units before the next pick.
        GameFrame();
        if (c.picked)
            Pick(c.picked);
        // The click goes straight to the button's own method, so it is tried even where nothing is
        // picked.
        OpenWithButton();
        if (!c.closesItself) {
            ASSERT_TRUE(TheWindow().IsOpened());
            ASSERT_FLOAT_EQ(timer_.TimeScale(), 0.0f);
            // Leaving Gameplay has to close the window and run time again without a click on a
            // card.
            gameState.SetState(GameState::GameOver);
            GameFrame();
            GameFrame();
        }
        EXPECT_FALSE(TheWindow().IsOpened());
        EXPECT_FLOAT_EQ(timer_.TimeScale(), 1.0f);
        EXPECT_TRUE(Requests().empty());
    }
}

TEST_F(MergeViewsTest, AButtonWithoutAWindowKeepsTimeRunning) {
    // With no window to open, nothing would ever start time again, so the click must not stop it.
    button_->windowToOpen.entityReference = nullptr;
    Pick(a_);
    button_->Click();
    GameFrame();
    EXPECT_FLOAT_EQ(timer_.TimeScale(), 1.0f);
    EXPECT_FALSE(TheWindow().IsOpened());
}

TEST_F(MergeViewsTest, TheViewsListenersEndWithThem) {
    // Adds up the listeners of both contexts, those for the pick and those for the game state.
    auto listeners = [this] {
        return contexts.game().GetGroup(GameMatcher::AnyPickedListener()).count() +
               contexts.meta().GetGroup(MetaMatcher::AnyGameStateListener()).count();
    };
    const std::size_t before = listeners();
    ASSERT_GE(before, 2u);
    runtime.DestroyImmediate(button_->gameObject());
    // The button accounts for two of the listeners counted, and both have to end with it.
    EXPECT_EQ(listeners(), before - 2);
    Pick(a_); // nothing left to call
    gameState.SetState(GameState::MainMenu);
    GameFrame();
    // The pick and the new state were delivered after the button was gone, and no listener came
    // back.
    EXPECT_EQ(listeners(), before - 2);
}

// The outline of a unit follows its MergeCandidate flag, also across a return to the pool.
class UnitOutlineTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    // The outline is added and wired to its renderer before the bridge is initialised, and one
    // step then runs so that the components are ready for the tests.
    UnitOutlineTest() {
        engine::GameObject& unit = runtime.CreateGameObject("Unit");
        renderer_ = &unit.AddComponent<engine::SpriteRenderer>();
        outline_ = &unit.AddComponent<UnitMergeBehaviour>();
        outline_->outlineThickness = 0.3f;
        outline_->spriteRenderer = engine::Ref<engine::SpriteRenderer>(*renderer_);
        bridge_ = &unit.AddComponent<SceneObjectEntity>();
        bridge_->Init(contexts, processors_);
        runtime.Step(kFrame);
    }
    // Reads the material this one renderer draws with, not the shared one, so a thickness set for
    // a single unit can be told apart.
    float Drawn() { return renderer_->drawnMaterial().GetFloat(UnitMergeBehaviour::kThickness); }
    void Events() { gameEvents_.Execute(); }

    EntityProcessorService processors_{std::vector<EntityProcessorService::NamedProcessor>{}};
    GameEventSystems gameEvents_{contexts};
    engine::SpriteRenderer* renderer_ = nullptr;
    UnitMergeBehaviour* outline_ = nullptr;
    SceneObjectEntity* bridge_ = nullptr;
};

TEST_F(UnitOutlineTest, ACandidateIsOutlinedUntilItIsNoMore) {
    GameEntity* entity = bridge_->entity();
    ASSERT_NE(entity, nullptr);
    EXPECT_FLOAT_EQ(Drawn(), 0.0f);
    entity->isMergeCandidate(true);
    Events();
    // The drawn value is the thickness set in the fixture, and it appears after the events have
    // run.
    EXPECT_FLOAT_EQ(Drawn(), 0.3f);
    EXPECT_FLOAT_EQ(renderer_->sharedMaterial().GetFloat(UnitMergeBehaviour::kThickness), 0.0f)
        << "other copies of the template stay plain";
    entity->isMergeCandidate(false);
    Events();
    EXPECT_FLOAT_EQ(Drawn(), 0.0f);
}

TEST_F(UnitOutlineTest, AUnitBackFromThePoolStartsWithoutAnOutline) {
    bridge_->entity()->isMergeCandidate(true);
    Events();
    ASSERT_FLOAT_EQ(Drawn(), 0.3f);
    // Returned while marked (a merge ends its entity), then handed out again.
    bridge_->OnDestroy();
    // Recycling gives the object an entity again, so the tests below ask the bridge for it and
    // keep no older pointer.
    bridge_->OnRecycle();
    ASSERT_NE(bridge_->entity(), nullptr);
    // No events ran since the recycling, so the outline has to be reset by the return itself and
    // not by a flag change.
    EXPECT_FLOAT_EQ(Drawn(), 0.0f);
    // The new entity needs its own listener, or later marks on it would not reach the outline.
    EXPECT_TRUE(bridge_->entity()->hasMergeCandidateListener());
}

} // namespace
} // namespace Ostrel
