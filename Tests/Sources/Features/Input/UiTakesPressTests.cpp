#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Tests/Sources/Features/Input/InputHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel::test {
namespace {

constexpr glm::vec2 kCentre{540.0f, 960.0f};

enum class Under {
    Nothing,           // no user interface at all
    OwnGraphic,        // only the detector's own full-screen graphic
    Button,            // a button image over the detector's graphic
    NonBlockingButton, // the same button in a group that lets rays through
    ButtonElsewhere,   // a button away from the finger
};

struct PressCase {
    const char* name;
    Under under;
    bool tap;
};

// The detector's object as a full-screen canvas with its own graphic, and a
// 200 x 200 button on a canvas drawn over it.
void BuildUi(InputHarness& harness, Under under) {
    if (under == Under::Nothing)
        return;
    engine::GameObject& detector = harness.detector->gameObject();
    detector.AddComponent<engine::RectTransform>();
    detector.AddComponent<engine::Canvas>();
    detector.AddComponent<engine::GraphicRaycaster>();
    detector.AddComponent<engine::NonDrawingGraphic>();
    if (under == Under::OwnGraphic)
        return;
    engine::GameObject& canvas = harness.MakeObject("Hud");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(1);
    canvas.AddComponent<engine::GraphicRaycaster>();
    if (under == Under::NonBlockingButton)
        canvas.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    engine::GameObject& button = harness.MakeObject("RandomUnitButton");
    button.transform().SetParent(&canvas.transform(), false);
    auto& rect = button.AddComponent<engine::RectTransform>();
    const glm::vec2 anchor = under == Under::ButtonElsewhere ? glm::vec2(0.2f, 0.1f) : glm::vec2(0.5f, 0.5f);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta({200.0f, 200.0f});
    button.AddComponent<engine::Image>();
}

class UiTakesPressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(UiTakesPressTest, APressTheInterfaceTakesNeverBecomesATap) {
    InputHarness harness;
    BuildUi(harness, GetParam().under);
    harness.Frame(0.02f);
    harness.device->TouchDown(0, kCentre);
    harness.Frame(0.02f);
    const bool pressed = harness.probe.views[0].back().pressed;
    harness.device->TouchUp(0);
    harness.Frame(0.02f);
    EXPECT_EQ(harness.probe.views[0].back().tap, GetParam().tap);
    EXPECT_EQ(pressed, GetParam().tap);

    // The next press away from any button is the game's again.
    harness.device->TouchDown(0, {100.0f, 1700.0f});
    harness.Frame(0.02f);
    harness.device->TouchUp(0);
    harness.Frame(0.02f);
    EXPECT_TRUE(harness.probe.views[0].back().tap);
}

std::string CaseName(const ::testing::TestParamInfo<PressCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Presses, UiTakesPressTest,
                         ::testing::Values(PressCase{"Nothing", Under::Nothing, true},
                                           PressCase{"OwnGraphic", Under::OwnGraphic, true},
                                           PressCase{"Button", Under::Button, false},
                                           PressCase{"NonBlockingButton", Under::NonBlockingButton, true},
                                           PressCase{"ButtonElsewhere", Under::ButtonElsewhere, true}),
                         CaseName);

} // namespace
} // namespace Ostrel::test
