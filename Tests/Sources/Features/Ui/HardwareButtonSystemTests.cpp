#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Systems/HardwareButtonSystems.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class HardwareButtonSystemTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    HardwareButtonSystemTest() {
        config.gameStateCanvases = {title, menu, preGameplay, gameplay, gameOver};
        backButton.Init(gameState, config);
    }
    UiEntity& WindowWith(std::shared_ptr<SmartReference> reference) {
        UiEntity& entity = *contexts.ui().CreateEntity();
        entity.AddSmartReference(std::move(reference));
        return entity;
    }

    std::shared_ptr<SmartReference> title = std::make_shared<SmartReference>();
    std::shared_ptr<SmartReference> menu = std::make_shared<SmartReference>();
    std::shared_ptr<SmartReference> preGameplay = std::make_shared<SmartReference>();
    std::shared_ptr<SmartReference> gameplay = std::make_shared<SmartReference>();
    std::shared_ptr<SmartReference> gameOver = std::make_shared<SmartReference>();
    UiConfig config;
    HardwareButtonCurrentWindowPanelCloseSystem backButton{contexts};
};

TEST_F(HardwareButtonSystemTest, OnlyTheGameStateCanvasesCountAsGameStateCanvasWindows) {
    for (const auto& canvas : {title, menu, preGameplay, gameplay, gameOver})
        EXPECT_TRUE(backButton.IsGameStateCanvasWindow(WindowWith(canvas)));
    EXPECT_FALSE(backButton.IsGameStateCanvasWindow(WindowWith(std::make_shared<SmartReference>())))
        << "another window";
    EXPECT_FALSE(backButton.IsGameStateCanvasWindow(*contexts.ui().CreateEntity())) << "no reference";

    HardwareButtonCurrentWindowPanelCloseSystem uninjected(contexts);
    EXPECT_FALSE(uninjected.IsGameStateCanvasWindow(WindowWith(title))) << "no configuration to compare with";
}

} // namespace
} // namespace Ostrel
