/*
 * Checks how the panel system picks the current panel and what happens when two panels share an
 * index. The fixture builds three panel entities, injects the system by hand and logs the
 * notifications its listener gets. A test writes a game state or open requests into the contexts,
 * calls Step, then reads the current panel and the log. The last test uses real view objects in a
 * Testing::UiWorld instead and reads its outcome from the index lookup and a recording log sink.
 */
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Panels/Systems/PanelSystem.h"
#include "Sources/Features/Ui/Panels/Views/Panel.h"
#include "Sources/Features/_Common/Views/AddComponents/AddIndexComponent.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Events/Interfaces/IAnyCurrentPanelListener.h"
#include "Sources/Generated/Input/InputMatcher.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace Ostrel {
namespace {

class CurrentPanelLog final : public IAnyCurrentPanelListener {
public:
    void OnAnyCurrentPanel(UiEntity* entity) override { changes.push_back(entity); }
    std::vector<UiEntity*> changes;
};

// Three panels (indices 0..2, each with its own smart reference), the panel
// feature injected with the configuration and the game clock.
class PanelSystemTest : public ::testing::Test {
protected:
    PanelSystemTest() {
        for (int i = 0; i < 3; ++i) {
            references_[i] = std::make_shared<SmartReference>();
            panels_[i] = contexts_.ui().CreateEntity();
            panels_[i]->isPanel(true);
            panels_[i]->AddIndex(i);
            panels_[i]->AddSmartReference(references_[i]);
        }
        // The middle panel is the default, so a test that lands on it cannot have got there by
        // taking index 0 or the last panel created.
        config_.panels.defaultPanel = references_[1];
        container_->Bind<UiConfig>().FromInstance(config_);
        container_->Bind<FrameTimer>().FromInstance(timer_);
        container_->Build();
        system_.InjectSelfAndChildren(*container_);
        system_.Initialize();
        contexts_.ui().CreateEntity()->AddAnyCurrentPanelListener(&log_);
        timer_.Start();
    }

    // One step of 0.5 s. The clock moves first so that the change time the system stores equals
    // what the clock reads after the step. The events run last, so the log already holds the
    // step's change when Step returns.
    void Step() {
        timer_.Update(0.5f);
        system_.Execute();
        system_.Cleanup();
        cleanup_.Execute();
        cleanup_.Cleanup();
        events_.Execute();
    }
    void Enter(GameState state) { contexts_.meta().ReplaceGameState(state, GameState::None); }
    void Request(UiEntity* panel) { contexts_.input().CreateEntity()->AddPanelOpenRequest(panel); }

    // Members are built in declaration order: timer_ takes the clock of runtime_, and the three
    // systems take contexts_, so both must stay above their users.
    engine::Runtime runtime_;
    Contexts contexts_;
    UiConfig config_;
    FrameTimer timer_{runtime_.time()};
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("panels");
    PanelSystem system_{contexts_};
    InputCleanupSystems cleanup_{contexts_};
    UiEventSystems events_{contexts_};
    std::array<std::shared_ptr<SmartReference>, 3> references_;
    std::array<UiEntity*, 3> panels_{};
    CurrentPanelLog log_;
};

TEST_F(PanelSystemTest, EveryMainMenuEntryMakesTheDefaultPanelCurrent) {
    EXPECT_FALSE(contexts_.ui().hasLastPanelChangeTime());
    Enter(GameState::MainMenu);
    Step();
    EXPECT_EQ(contexts_.ui().currentPanelEntity(), panels_[1]);
    ASSERT_TRUE(contexts_.ui().hasLastPanelChangeTime());
    EXPECT_FLOAT_EQ(contexts_.ui().lastPanelChangeTime().value, timer_.RealtimeSinceStartup());

    Request(panels_[0]);
    Step();
    Enter(GameState::Gameplay);
    Step();
    EXPECT_EQ(contexts_.ui().currentPanelEntity(), panels_[0]) << "other states keep the current panel";
    Enter(GameState::MainMenu);
    Step();
    // Entering the menu while the default is already current still counts: the log below ends with
    // panels_[1] twice, once per entry.
    Enter(GameState::MainMenu);
    Step();
    EXPECT_EQ(contexts_.ui().currentPanelEntity(), panels_[1]);
    EXPECT_EQ(log_.changes, (std::vector<UiEntity*>{panels_[1], panels_[0], panels_[1], panels_[1]}));
}

TEST_F(PanelSystemTest, OnlyTheFirstRequestOfAStepCounts) {
    Request(panels_[2]);
    Request(panels_[0]);
    Step();
    EXPECT_EQ(contexts_.ui().currentPanelEntity(), panels_[2]);

    UiEntity* notAPanel = contexts_.ui().CreateEntity();
    // The first request decides even when it names no panel. The valid one for panels_[0] behind
    // it is not used as a fallback, so panels_[2] stays from the step before.
    Request(notAPanel);
    Request(panels_[0]);
    Request(nullptr);
    Step();
    EXPECT_EQ(contexts_.ui().currentPanelEntity(), panels_[2])
        << "a first request for no panel changes nothing";
    // Requests that lost are gone as well, so none of them can take effect in a later step.
    EXPECT_EQ(contexts_.input().GetGroup(InputMatcher::PanelOpenRequest()).count(), 0U);
}

TEST_F(PanelSystemTest, ADefaultPanelThatNoEntityCarriesChangesNothing) {
    // A fresh reference matches none of the three panels. It is set after the binding, so the
    // result depends on the system reading config_ when the state changes, not on a default taken
    // during set-up.
    config_.panels.defaultPanel = std::make_shared<SmartReference>();
    Enter(GameState::MainMenu);
    Step();
    EXPECT_EQ(contexts_.ui().currentPanelEntity(), nullptr);
    EXPECT_TRUE(log_.changes.empty());
}

TEST_F(PanelSystemTest, ALockedPanelIsMadeCurrentWhenAskedDirectly) {
    panels_[2]->isPanelLocked(true);
    Request(panels_[2]);
    Step();
    EXPECT_TRUE(panels_[2]->isCurrentPanel());
    EXPECT_EQ(ContextsExtensions::GetPanelEntityWithIndex(contexts_.ui(), 2), panels_[2]);
}

TEST(PanelIndex, TwoPanelsWithOneIndexAreReportedNotThrown) {
    Testing::UiWorld world;
    auto sink = std::make_shared<engine::RecordingLogSink>();
    world.runtime.log().AddSink(sink);
    std::vector<engine::GameObject*> objects;
    for (const char* name : {"CaptainPanel", "CrewPanel"}) {
        engine::GameObject& object = world.AddElement(name);
        // Both objects ask for index 1. CaptainPanel is added first, so it is the one expected to
        // hold the key.
        object.AddComponent<AddIndexComponent>().value = 1;
        object.AddComponent<Panel>();
        objects.push_back(&object);
    }
    ASSERT_NO_THROW(world.Frames(2));
    UiEntity* first = Testing::UiWorld::EntityOf(*objects[0]);
    UiEntity* second = Testing::UiWorld::EntityOf(*objects[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The second object still becomes a panel; it just cannot be found by its index.
    EXPECT_TRUE(second->isPanel());
    EXPECT_EQ(ContextsExtensions::GetPanelEntityWithIndex(world.contexts.ui(), 1), first);

    const auto& records = sink->records();
    const auto error = std::find_if(records.begin(), records.end(), [](const engine::LogRecord& record) {
        return record.level == engine::LogLevel::Error && record.source == Panel::kLogSource;
    });
    ASSERT_NE(error, records.end());
    EXPECT_NE(error->message.find("'CaptainPanel'"), std::string::npos) << error->message;
    EXPECT_NE(error->message.find("'CrewPanel'"), std::string::npos) << error->message;
    EXPECT_NE(error->message.find("index 1"), std::string::npos) << error->message;

    // The first holder keeps its key when the second one leaves.
    objects[1]->runtime().Destroy(*objects[1]);
    world.Frames(1);
    EXPECT_EQ(ContextsExtensions::GetPanelEntityWithIndex(world.contexts.ui(), 1), first);
}

} // namespace
} // namespace Ostrel
