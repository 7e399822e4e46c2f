/*
 * Tests how the ship moves, how its passive income builds up, and how its range is set. The
 * fixture wires the movement and income systems to one config, one timer and one set of contexts,
 * then enters gameplay. A test changes the config, perks, modifiers or game state, plays a number
 * of frames, and reads the ship's position or the round's coins. Each frame updates the timer
 * first and then runs both systems, so they share the same delta.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/Ship/Config/ShipConfig.h"
#include "Sources/Features/Ship/Services/ShipService.h"
#include "Sources/Features/Ship/Systems/ShipSystems.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ShipTest : public ::testing::Test {
protected:
    ShipTest() {
        ResourcesInitSystem(contexts_).Initialize();
        timer_.Start();
        config_.speed = 2.0f;
        config_.softCurrencyGenerationSpeed = 1.0f;
        config_.range = 8.0f;
        ship_ = contexts_.game().CreateEntity();
        ship_->AddTransform(engine::Ref<engine::Transform>(shipObject_, &shipObject_.transform()));
        ship_->isShip(true);
        move_.Init(config_, shipService_, timer_);
        income_.Init(config_, perks_, round_, timer_);
        Enter(GameState::Gameplay);
    }

    // The previous state is passed as PreGameplay whatever the real one was, for example also when
    // GameOver is entered from Gameplay.
    void Enter(GameState state) { contexts_.meta().ReplaceGameState(state, GameState::PreGameplay); }
    void Frame(float delta = kFrame) {
        timer_.Update(delta);
        move_.Execute();
        income_.Execute();
    }
    void Frames(int count, float delta = kFrame) {
        for (int i = 0; i < count; ++i)
            Frame(delta);
    }
    glm::vec3 Position() const { return shipObject_.transform().position(); }
    int Coins() { return round_.GetAmount(ResourceType::SoftCurrency); }
    void AddModifier(float value) { contexts_.game().CreateEntity()->AddShipSpeedModifier(value); }
    void HoldPerk(PerkType type, float bonus) {
        auto perk = std::make_shared<PerkConfig>();
        perk->perkType = type;
        perk->bonus = bonus;
        auto item = std::make_shared<ItemConfig>();
        item->perkConfig = perk;
        // Keeps the item alive for the whole test, whatever the perk component itself holds on to.
        items_.push_back(item);
        contexts_.game().CreateEntity()->AddActivePerk(item);
    }

    // Declaration order matters here: the timer, services and ship object below are built from
    // runtime_ and contexts_.
    engine::Runtime runtime_;
    Contexts contexts_;
    FrameTimer timer_{runtime_.time()};
    ShipConfig config_;
    ShipService shipService_{contexts_};
    PerksService perks_{contexts_};
    RoundResourcesService round_{contexts_};
    engine::GameObject& shipObject_ = runtime_.CreateGameObject("Ship");
    GameEntity* ship_ = nullptr;
    MoveShipSystem move_{contexts_};
    GenerateSoftCurrencySystem income_{contexts_};
    std::vector<std::shared_ptr<ItemConfig>> items_;
};

TEST_F(ShipTest, InitGivesTheShipItsRange) {
    auto init = ecs::MakeReactiveSystem<InitShipSystem>(contexts_);
    init->Init(config_);
    // The ship was flagged in the constructor, before this system existed. Clearing and setting
    // the flag again gives the system a change to react to.
    ship_->isShip(false);
    ship_->isShip(true);
    init->Run();
    ASSERT_TRUE(ship_->hasRange());
    EXPECT_FLOAT_EQ(ship_->range().value, 8.0f);
}

TEST_F(ShipTest, SpeedModifiersSlowTheShipButNeverReverseIt) {
    struct Case {
        std::vector<float> modifiers;
        float distance;
    };
    // Ten frames of 0.1 make one second, so the distance equals the effective speed. Modifiers are
    // added to the base speed of 2: two of -0.5 leave 1, -2 leaves 0, and -3 would give -1 but is
    // held at 0.
    for (const Case& c :
         {Case{{}, 2.0f}, Case{{-0.5f, -0.5f}, 1.0f}, Case{{-2.0f}, 0.0f}, Case{{-3.0f}, 0.0f}}) {
        // Modifiers add up, so those of the previous case must go first.
        for (GameEntity* entity : contexts_.game().GetGroup(GameMatcher::ShipSpeedModifier()).GetEntities())
            entity->Destroy();
        for (float modifier : c.modifiers)
            AddModifier(modifier);
        shipObject_.transform().SetPosition(glm::vec3(0.0f));
        Frames(10, 0.1f);
        EXPECT_NEAR(Position().z, c.distance, 1e-4f) << c.modifiers.size() << " modifiers";
        EXPECT_NEAR(Position().x, 0.0f, 1e-5f);
    }
}

TEST_F(ShipTest, TheAngleTurnsTheHeadingAboutTheUpAxis) {
    // At angle 0 the ship travels along z; a quarter turn moves the same two units to x.
    config_.shipAngle = 90.0f;
    Frames(10, 0.1f);
    EXPECT_NEAR(Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-4f);
}

TEST_F(ShipTest, TheShipStandsOutsideGameplayAndDuringThePerkPick) {
    contexts_.meta().ReplaceGameSubState(GameSubState::PerkPick, GameSubState::None);
    Frames(10);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    // The sub-state is cleared before GameOver is entered, so the second half tests the main state
    // alone.
    contexts_.meta().ReplaceGameSubState(GameSubState::None, GameSubState::PerkPick);
    Enter(GameState::GameOver);
    Frames(10);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
}

TEST_F(ShipTest, OneCoinASecondArrivesAboutEverySixtyFrames) {
    Frames(59);
    EXPECT_EQ(Coins(), 0);
    // That makes 61 frames, not 60, because sixty float additions of 1/60 may end just short of a
    // whole coin.
    Frames(2);
    EXPECT_EQ(Coins(), 1);
}

TEST_F(ShipTest, AHighRatePaysWholeCoinsAndCarriesTheFraction) {
    // 150 coins a second at 60 frames is 2.5 a frame: the first pays 2 and carries 0.5, the second
    // reaches 3 and brings the total to 5. Later checks allow one coin for rounding.
    config_.softCurrencyGenerationSpeed = 150.0f;
    Frame();
    EXPECT_EQ(Coins(), 2);
    EXPECT_NEAR(income_.accumulator(), 0.5f, 1e-3f);
    Frame();
    EXPECT_NEAR(Coins(), 5, 1);
    Frames(58);
    EXPECT_NEAR(Coins(), 150, 1);
}

TEST_F(ShipTest, PassiveGoldPerksRaiseTheRate) {
    struct Case {
        std::vector<float> bonuses;
        int coins;
    };
    // The base rate of 10 runs for one second. Bonuses are summed before they multiply: 10 * (1 +
    // 0.5) is 15 and 10 * (1 + 0.5 + 0.5) is 20, where compounding would give 22.5.
    for (const Case& c : {Case{{0.5f}, 15}, Case{{0.5f, 0.5f}, 20}}) {
        for (GameEntity* entity : contexts_.game().GetGroup(GameMatcher::ActivePerk()).GetEntities())
            entity->Destroy();
        for (float bonus : c.bonuses)
            HoldPerk(PerkType::PassiveGoldIncrease, bonus);
        round_.Set(ResourceType::SoftCurrency, 0);
        config_.softCurrencyGenerationSpeed = 10.0f;
        Frames(10, 0.1f);
        EXPECT_EQ(Coins(), c.coins);
    }
}

TEST_F(ShipTest, LeavingGameplayDiscardsTheFraction) {
    Frames(30);
    EXPECT_GT(income_.accumulator(), 0.4f);
    Enter(GameState::GameOver);
    Frame();
    EXPECT_EQ(income_.accumulator(), 0.0f);
    Enter(GameState::Gameplay);
    // The 30 frames before and these 31 would add up to just over one coin, so a count of zero
    // shows that the first half was dropped.
    Frames(31);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(ShipTest, NothingAccruesWhileTheTimeScaleIsZero) {
    timer_.TimeScale(0.0f);
    // Two seconds of frames, enough for about two coins and four units of travel at normal time
    // scale.
    Frames(120);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
}

} // namespace
} // namespace Ostrel
