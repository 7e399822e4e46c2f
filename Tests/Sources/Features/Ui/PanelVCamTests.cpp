/*
 * Checks how a panel's virtual camera shifts sideways as the panels scroll. Each PanelVCam is tied
 * to its panel by a smart reference that both hold. Current sets the current flag and the scroll
 * position and runs two frames, after which the tests read the camera offsets. The lerp speed
 * decides how much of the way to the target one frame covers.
 */
#include "Engine/Render/VirtualCamera.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Panels/Views/PanelVCam.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace Ostrel {
namespace {

// Three panels, each with a virtual camera whose offsets start at (1, 2, 3)
// and (4, 5, 6).
class PanelVCamTest : public ::testing::Test {
protected:
    PanelVCamTest() {
        for (int i = 0; i < 3; ++i) {
            auto reference = std::make_shared<SmartReference>();
            panels_[i] = world_.contexts.ui().CreateEntity();
            panels_[i]->isPanel(true);
            panels_[i]->AddIndex(i);
            panels_[i]->AddSmartReference(reference);
            engine::GameObject& object = world_.runtime.CreateGameObject("VCam" + std::to_string(i));
            cameras_[i] = &object.AddComponent<engine::VirtualCamera>();
            cameras_[i]->followOffset = {1.0f, 2.0f, 3.0f};
            cameras_[i]->aimOffset = {4.0f, 5.0f, 6.0f};
            auto& lean = object.AddComponent<PanelVCam>();
            lean.panelRef = reference;
            lean.lerpSpeed = 1000.0f; // follows at once
            lean.Init(world_.contexts);
        }
    }
    void Current(int index, float scroll) {
        for (UiEntity* panel : panels_)
            panel->isCurrentPanel(panel == panels_[index]);
        world_.contexts.ui().ReplacePanelHorizontalScrollPosition(scroll);
        world_.Frames(2);
    }

    Testing::UiWorld world_;
    std::array<UiEntity*, 3> panels_{};
    std::array<engine::VirtualCamera*, 3> cameras_{};
};

TEST_F(PanelVCamTest, TheOffsetsLeanWithTheScrollDistanceFromTheirPanel) {
    // The targets fit 5 x (scroll - index) for follow and 8 x (scroll - index) for aim: panel 0
    // gives 2.5 and 4, panel 1 gives -2.5 and -4.
    Current(0, 0.5f);
    EXPECT_FLOAT_EQ(cameras_[0]->followOffset.x, 2.5f);
    EXPECT_FLOAT_EQ(cameras_[0]->aimOffset.x, 4.0f);
    EXPECT_FLOAT_EQ(cameras_[1]->followOffset.x, -2.5f);
    EXPECT_FLOAT_EQ(cameras_[1]->aimOffset.x, -4.0f);
    EXPECT_EQ(cameras_[0]->followOffset.y, 2.0f) << "y and z are kept";
    EXPECT_EQ(cameras_[0]->aimOffset.z, 6.0f);
}

TEST_F(PanelVCamTest, ACameraTwoPanelsAwayKeepsItsOffsets) {
    Current(2, 2.0f);
    // Panel 0 is two away from panel 2, so its camera keeps the starting 1 instead of going to 5 x
    // 2 = 10. Panel 1 is one away and gets 5 x (2 - 1) = 5.
    EXPECT_FLOAT_EQ(cameras_[0]->followOffset.x, 1.0f);
    EXPECT_FLOAT_EQ(cameras_[0]->aimOffset.x, 4.0f);
    EXPECT_FLOAT_EQ(cameras_[1]->followOffset.x, 5.0f);
    EXPECT_FLOAT_EQ(cameras_[2]->followOffset.x, 0.0f);
    // Back on the first panel the third camera stays where it was left.
    Current(0, 0.0f);
    EXPECT_FLOAT_EQ(cameras_[2]->followOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(cameras_[2]->aimOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(cameras_[1]->followOffset.x, -5.0f);
}

TEST_F(PanelVCamTest, TheOffsetsFollowByTheLerpSpeed) {
    auto* lean = cameras_[1]->gameObject().GetComponent<PanelVCam>();
    lean->lerpSpeed = 5.0f;
    Current(1, 0.0f); // target -5 for follow; two frames of 0.02 s, k = 0.1 each
    // Each frame leaves 0.9 of the remaining distance, so two frames cover 1 - 0.81 = 0.19 of the
    // way from 1 to -5 and end at -0.14.
    EXPECT_NEAR(cameras_[1]->followOffset.x, 1.0f + (-5.0f - 1.0f) * (1.0f - 0.9f * 0.9f), 1e-4f);
}

TEST_F(PanelVCamTest, NothingMovesWithoutAScrollPositionOrACurrentPanel) {
    // Current is not called here, so neither value has been set. With a lerp speed of 1000, two
    // frames would be enough to show a movement.
    world_.Frames(2);
    for (engine::VirtualCamera* camera : cameras_) {
        EXPECT_FLOAT_EQ(camera->followOffset.x, 1.0f);
        EXPECT_FLOAT_EQ(camera->aimOffset.x, 4.0f);
    }
}

} // namespace
} // namespace Ostrel
