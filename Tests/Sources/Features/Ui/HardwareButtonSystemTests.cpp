/*
 * Checks how the back button system tells the game state canvases from other windows. The fixture
 * puts five references into a config, hands it to the system through Init, and creates UI entities
 * that carry one of those references, a different one or none.
 */
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Systems/HardwareButtonSystems.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

class HardwareButtonSystemTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    HardwareButtonSystemTest() {
        // The list is filled before Init, so the system is set up with a complete config. config_
        // is declared before backButton_ and so outlives it.
        config_.gameStateCanvases = {title_, menu_, preGameplay_, gameplay_, gameOver_};
        backButton_.Init(gameState, config_);
    }
    UiEntity& WindowWith(const std::shared_ptr<SmartReference>& reference) {
        UiEntity& entity = *contexts.ui().CreateEntity();
        entity.AddSmartReference(reference);
        return entity;
    }

    std::shared_ptr<SmartReference> title_ = std::make_shared<SmartReference>();
    std::shared_ptr<SmartReference> menu_ = std::make_shared<SmartReference>();
    std::shared_ptr<SmartReference> preGameplay_ = std::make_shared<SmartReference>();
    std::shared_ptr<SmartReference> gameplay_ = std::make_shared<SmartReference>();
    std::shared_ptr<SmartReference> gameOver_ = std::make_shared<SmartReference>();
    UiConfig config_;
    HardwareButtonCurrentWindowPanelCloseSystem backButton_{contexts};
};

TEST_F(HardwareButtonSystemTest, OnlyTheGameStateCanvasesCountAsGameStateCanvasWindows) {
    std::vector<UiEntity*> canvases;
    canvases.reserve(5);
    for (const auto& canvas : {title_, menu_, preGameplay_, gameplay_, gameOver_})
        canvases.push_back(&WindowWith(canvas));
    for (UiEntity* canvas : canvases)
        EXPECT_TRUE(backButton_.IsGameStateCanvasWindow(*canvas));
    // This reference is created just like the five in the config, so only its identity sets it
    // apart.
    EXPECT_FALSE(backButton_.IsGameStateCanvasWindow(WindowWith(std::make_shared<SmartReference>())))
        << "another window";
    EXPECT_FALSE(backButton_.IsGameStateCanvasWindow(*contexts.ui().CreateEntity())) << "no reference";

    // A system that never had Init called must answer false even for an entity whose reference is
    // one of the five canvases.
    HardwareButtonCurrentWindowPanelCloseSystem uninjected(contexts);
    EXPECT_FALSE(uninjected.IsGameStateCanvasWindow(*canvases.front())) << "no configuration to compare with";
}

} // namespace
} // namespace Ostrel
