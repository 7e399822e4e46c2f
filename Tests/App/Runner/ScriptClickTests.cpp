/*
 * Plays short input scripts against a small button canvas in process, without the runner, and
 * checks that a click command finds its element by path and presses it. The script player is given
 * the host and the virtual device, the event system reads the host's input, and the button's click
 * signal raises a counter. Each frame runs the player, then the runtime, then the player again. A
 * last test checks how canvases are sized while a host exists and after it is gone.
 */
#include "App/InputScript.h"
#include "App/ScriptPlayer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiModule.h"
#include "Engine/Ui/UiPointerDriver.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"

#include <gtest/gtest.h>

namespace ostrel_app {
namespace {

// A game host that is not started, with a canvas holding one button at the
// lower-left quarter of the 1080 x 1920 screen.
class ScriptClickTest : public ::testing::Test {
protected:
    ScriptClickTest() {
        host_.screen().SetSize(1080, 1920);
        engine::GameObject& events = runtime_.CreateGameObject("EventSystem");
        // The host was built on device_, the same device the script player gets, so this link is
        // what lets scripted taps arrive at the button.
        events.AddComponent<engine::EventSystem>().SetInput(&host_.input());
        engine::GameObject& canvas = runtime_.CreateGameObject("Hud");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::GraphicRaycaster>();
        engine::GameObject& play = runtime_.CreateGameObject("Play Button");
        play.transform().SetParent(&canvas.transform(), false);
        auto& rect = play.AddComponent<engine::RectTransform>();
        // Both anchors are one point, a quarter of the way along each axis: (270, 480) on the 1080
        // x 1920 screen.
        rect.SetAnchors({0.25f, 0.25f}, {0.25f, 0.25f});
        play.AddComponent<engine::Image>();
        connection_ = play.AddComponent<engine::Button>().onClick().Connect([this] { ++clicks_; });
    }

    // Plays the script over `seconds` of 1/60 s frames; false when it failed.
    bool Play(const std::string& text, float seconds) {
        // A new player starts for each call, so line numbers in failure texts count from 1 again,
        // under the name ui.script.
        ScriptPlayer player(ParseInputScript(text, "ui.script"), host_, *device_, nullptr);
        double now = 0.0;
        // The frame count is cut to a whole number, so 1.0 second gives 60 frames. The runtime
        // steps between the player's two calls, so the interface handles a frame's input before
        // AfterFrame looks at it. A false from either call ends the loop early, and failed() then
        // decides the result.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (!player.BeforeFrame(now))
                break;
            runtime_.Step(1.0f / 60.0f);
            now += 1.0 / 60.0;
            if (!player.AfterFrame())
                break;
        }
        failure_ = player.failure();
        return !player.failed();
    }

    // The host takes the runtime, the contexts and the device, so it is declared after them and is
    // destroyed before them.
    engine::Runtime runtime_;
    Contexts contexts_;
    std::shared_ptr<engine::VirtualInputDevice> device_ = std::make_shared<engine::VirtualInputDevice>();
    Ostrel::GameHost host_{runtime_, Ostrel::GameHostOptions{.contexts = &contexts_, .inputDevice = device_}};
    engine::ScopedConnection connection_;
    int clicks_ = 0;
    std::string failure_;
};

// The path works with or without a leading slash, and object names may hold spaces. Each click
// counts once, so the two commands leave the counter at 2.
TEST_F(ScriptClickTest, ClickPressesTheElementAtItsPathForOneTap) {
    ASSERT_TRUE(Play("wait 0.1\nclick Hud/Play Button\nwait 0.2\nclick /Hud/Play Button\n", 1.0f))
        << failure_;
    EXPECT_EQ(clicks_, 2);
}

// The first script's click stands on its second line and the second script's on its first, which
// the failure texts must show. Hiding the parent Hud is enough to take the button off screen. Its
// path is still found, so the message differs from the one for a missing object.
TEST_F(ScriptClickTest, ClickOfAMissingOrHiddenElementFailsNamingTheLine) {
    EXPECT_FALSE(Play("wait 0.1\nclick Hud/Quit Button\n", 1.0f));
    EXPECT_EQ(failure_, "ui.script:2: click: no object has the path 'Hud/Quit Button'");
    engine::FindObjectByPath(runtime_, "Hud")->SetActive(false);
    EXPECT_FALSE(Play("click Hud/Play Button\n", 1.0f));
    EXPECT_NE(failure_.find("ui.script:1: click: 'Hud/Play Button' is not on screen"), std::string::npos)
        << failure_;
    EXPECT_EQ(clicks_, 0);
}

TEST(GameHostScreenTest, CanvasesFollowTheHostScreenAndOutliveTheHost) {
    engine::Runtime runtime;
    Contexts contexts;
    // Held by pointer so that the test can destroy the host while the runtime and its canvas live
    // on.
    auto host = std::make_unique<Ostrel::GameHost>(runtime, Ostrel::GameHostOptions{.contexts = &contexts});
    host->screen().SetSize(720, 1280);
    engine::GameObject& canvas = runtime.CreateGameObject("Hud");
    auto& rect = canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(rect.rect().size(), glm::vec2(720, 1280));
    // Gone with its screen, the host leaves the canvases the default screen.
    host.reset();
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(rect.rect().size(), engine::UiModule::kDefaultScreenSize);
}

} // namespace
} // namespace ostrel_app
