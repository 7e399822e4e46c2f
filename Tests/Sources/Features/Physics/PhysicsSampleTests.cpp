#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Ostrel {
namespace {

// Every value the meta group of one unique component is given, replacements included.
template <typename Record>
class ValueRecorder final : public ecs::IGroupObserver {
public:
    explicit ValueRecorder(ecs::GroupBase& group)
        : group_(&group) {
        group_->AddObserver(*this);
    }
    ~ValueRecorder() override {
        if (group_ != nullptr)
            group_->RemoveObserver(*this);
    }
    void OnEntityAdded(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent* component) override {
        if (const auto* record = dynamic_cast<const Record*>(component))
            values.push_back(*record);
    }
    void OnEntityRemoved(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*) override {}
    void OnEntityUpdated(ecs::GroupBase&, ecs::Entity&, int, ecs::IComponent*, ecs::IComponent*) override {}
    void OnGroupDestroyed(ecs::GroupBase&) override { group_ = nullptr; }

    std::vector<Record> values;

private:
    ecs::GroupBase* group_;
};

// The game booted through its real loop at a frame rate, the physics sample
// loaded beside the core scene, its ship flagged, and a run started.
class PhysicsSampleTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        frame_ = 1.0f / static_cast<float>(GetParam());
        runtime_.log().AddSink(logSink_);
        host_.emplace(runtime_, GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts_});
        host_->Start();
        for (int i = 0; i < 1000 && State() != GameState::TitleScreen; ++i)
            runtime_.Step(frame_);
        ASSERT_EQ(State(), GameState::TitleScreen) << "booted";
        host_->scenes().LoadScene("PhysicsSample");
        runtime_.Step(frame_); // the sample's objects start and get their entities
        states_.emplace(contexts_.meta().GetGroup(MetaMatcher::GameState()));
        results_.emplace(contexts_.meta().GetGroup(MetaMatcher::GameResult()));
    }

    GameState State() {
        return contexts_.meta().hasGameState() ? contexts_.meta().gameState().current : GameState::None;
    }

    GameEntity* EntityOf(const char* name) {
        engine::GameObject* object = runtime_.Find(name);
        return object != nullptr ? object->GetComponent<SceneObjectEntity>()->entity() : nullptr;
    }

    float frame_ = 0.0f;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    engine::Runtime runtime_;
    std::optional<GameHost> host_;
    std::optional<ValueRecorder<GameStateComponent>> states_;
    std::optional<ValueRecorder<GameResultComponent>> results_;
};

TEST_P(PhysicsSampleTest, TheShipSailsThroughTheFinishLineAndWinsTheRunOnce) {
    GameEntity* ship = EntityOf("Ship");
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(ship->hasRigidBody() && ship->hasCollider() && ship->isNotSimulated());
    ASSERT_NE(EntityOf("FinishLine"), nullptr);
    EXPECT_TRUE(EntityOf("FinishLine")->isFinishLine());
    EXPECT_EQ(engine::PhysicsWorld::Of(runtime_).gravity(), glm::vec3(0.0f, -9.81f, 0.0f))
        << "project settings";
    ship->isShip(true);

    host_->scenes().ContainerOf("Core")->Resolve<GameStateService>().RequestStateChange(GameState::Gameplay);
    const engine::GameObject& shipObject = *runtime_.Find("Ship");
    for (int i = 0; i < GetParam() * 8; ++i) // eight seconds
        runtime_.Step(frame_);

    std::vector<GameState> gameOvers;
    for (const GameStateComponent& state : states_->values) {
        if (state.current == GameState::GameOver)
            gameOvers.push_back(state.previous);
    }
    EXPECT_EQ(gameOvers, std::vector<GameState>{GameState::Gameplay}) << "one end of the run, from Gameplay";
    ASSERT_EQ(results_->values.size(), 1u);
    EXPECT_EQ(results_->values.front().value, GameResult::Success);
    EXPECT_EQ(State(), GameState::GameOver);
    // Its front (2 ahead of its centre) met the line's near face at 39.75; a step or two later the run
    // was over, and out of Gameplay it stays.
    EXPECT_GE(shipObject.transform().position().z, 37.7f);
    EXPECT_LT(shipObject.transform().position().z, 38.5f);
    // The crates fell onto the ground and lie there.
    EXPECT_NEAR(runtime_.Find("CrateA")->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 0u);
    // The sample is no level of a zone, so the analytics of a level's start and end
    // say they send nothing and its end pays no level reward; it has no captain, so the
    // crew says once that it does not act; nothing else may warn.
    for (const engine::LogRecord& record : logSink_->records()) {
        const bool levelAnalytics = record.source.find("AnalyticsSystem") != std::string::npos &&
                                    record.message.find("no zone is loaded") != std::string::npos;
        const bool noLevelReward = record.source == "ClaimEndLevelRewardSystem" &&
                                   record.message.find("without a loaded level") != std::string::npos;
        const bool noCaptain =
            record.source == "UnitCombat" && record.message.find("without a captain") != std::string::npos;
        if (record.level == engine::LogLevel::Warning && !levelAnalytics && !noLevelReward && !noCaptain)
            ADD_FAILURE() << record.source << ": " << record.message;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PhysicsSampleTest, ::testing::Values(60, 20),
                         [](const ::testing::TestParamInfo<int>& rate) {
                             return std::to_string(rate.param) + "fps";
                         });

} // namespace
} // namespace Ostrel
