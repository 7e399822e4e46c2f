/*
 * Parses action maps from text and reads the resulting actions against a virtual device. Device
 * events take effect when a frame is stepped, while enabling a map changes what its actions read
 * at once. An action combines the state of all its bound controls. A second, table-driven fixture
 * feeds malformed text to the parser and checks the file, line and problem named by the error.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputActionsText.h"
#include "Engine/Input/VirtualInputDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// Contains comments on a line of their own and behind a statement, so parsing it also covers
// those. Fire has three bindings, which lets one action be held by several controls at the same
// time.
constexpr const char* kText = R"(# two maps
actions Sample
map Player
  action Fire button   # any of three controls
    bind mouse/left
    bind touch/press
    bind keyboard/space
  action Aim vector2
    bind pointer/position
map Menu
  action Back button
    bind keyboard/escape
)";

class InputActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        input_.SetMultiTouchEnabled(true);
        // Needs input_, because the actions read their controls from it. asset_ is the last
        // member, so it is destroyed before the input it was parsed against.
        asset_ = ParseInputActions(kText, "Sample.actions", input_);
    }
    void Frame() { runtime_.Step(1.0f / 60.0f); }

    Runtime runtime_;
    std::shared_ptr<VirtualInputDevice> device_ = std::make_shared<VirtualInputDevice>();
    Input input_{runtime_, device_};
    std::unique_ptr<InputActionAsset> asset_;
};

TEST_F(InputActionsTest, TextGivesTheNamedMapsActionsAndBindings) {
    EXPECT_EQ(asset_->name(), "Sample");
    ASSERT_EQ(asset_->maps().size(), 2u);
    InputAction* fire = asset_->FindAction("Player/Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->type(), InputActionType::Button);
    ASSERT_EQ(fire->bindings().size(), 3u);
    EXPECT_EQ(fire->bindings()[2].path, "keyboard/space");
    // A name without a map is searched for across the maps and gives the same object as the lookup
    // inside Menu. With a map in front, only that map is searched, so Menu/Fire finds nothing.
    EXPECT_EQ(asset_->FindAction("Back"), asset_->FindMap("Menu")->FindAction("Back"));
    EXPECT_EQ(asset_->FindAction("Menu/Fire"), nullptr);
    EXPECT_FALSE(asset_->enabled());
}

TEST_F(InputActionsTest, AButtonIsPressedAndReleasedThisFrameOnceAcrossItsControls) {
    asset_->Enable();
    InputAction& fire = *asset_->FindAction("Fire");
    device_->KeyDown(Key::Space);
    Frame();
    EXPECT_TRUE(fire.WasPressedThisFrame());
    EXPECT_TRUE(fire.IsPressed());
    device_->MouseDown(MouseButton::Left); // a second control while held: no new press
    Frame();
    EXPECT_FALSE(fire.WasPressedThisFrame());
    device_->KeyUp(Key::Space);
    Frame();
    EXPECT_FALSE(fire.WasReleasedThisFrame()); // the mouse still holds it
    device_->MouseUp(MouseButton::Left);
    Frame();
    EXPECT_TRUE(fire.WasReleasedThisFrame());
    EXPECT_FALSE(fire.IsPressed());
    device_->TouchDown(0, {1.0f, 1.0f});
    // Down and up arrive within one frame. Both edges must be reported, or a quick tap would be
    // lost.
    device_->TouchUp(0);
    Frame();
    EXPECT_TRUE(fire.WasPressedThisFrame());
    EXPECT_TRUE(fire.WasReleasedThisFrame());
}

TEST_F(InputActionsTest, ADisabledMapReadsIdleAndAValueReadsItsControl) {
    InputAction& aim = *asset_->FindAction("Aim");
    device_->TouchDown(0, {30.0f, 40.0f});
    device_->KeyDown(Key::Escape);
    Frame();
    // The map is still disabled, so the action reads zero although the finger is already at (30,
    // 40).
    EXPECT_EQ(aim.ReadVector2(), glm::vec2(0.0f));
    EXPECT_FALSE(asset_->FindAction("Back")->IsPressed());
    // No frame is stepped between this and the next read. Only Player is enabled, so Back stays
    // idle even with Escape held.
    asset_->FindMap("Player")->Enable();
    EXPECT_EQ(aim.ReadVector2(),
              glm::vec2(30.0f, 40.0f)); // the control's state from the moment it is enabled
    EXPECT_FALSE(asset_->FindAction("Back")->IsPressed());
    asset_->Enable();
    EXPECT_TRUE(asset_->enabled());
    // Escape went down before Menu was enabled; a control that is already held counts as pressed
    // straight away.
    EXPECT_TRUE(asset_->FindAction("Back")->IsPressed());
}

// One malformed text, the line the error must name, counted from 1, and a piece of the message it
// must contain.
struct BadText {
    const char* text;
    int line;
    const char* expected;
};

class BadActionTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(BadActionTextTest, NamesTheFileTheLineAndWhatWasExpected) {
    Runtime runtime;
    Input input(runtime);
    try {
        ParseInputActions(GetParam().text, "Broken.actions", input);
        FAIL() << "accepted:\n" << GetParam().text;
    } catch (const InputActionsError& error) {
        EXPECT_EQ(error.file(), "Broken.actions");
        EXPECT_EQ(error.line(), GetParam().line) << error.what();
        EXPECT_NE(error.problem().find(GetParam().expected), std::string::npos) << error.what();
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the full message begins with file and line.
        EXPECT_EQ(
            std::string(error.what()).rfind("Broken.actions:" + std::to_string(GetParam().line) + ": ", 0),
            0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadActionTextTest,
    ::testing::Values(
        BadText{"", 1, "expected 'actions NAME'"}, BadText{"map Player\n", 1, "as the first statement"},
        BadText{"actions A\nactions B\n", 2, "a second one"},
        BadText{"actions A\n", 1, "at least one 'map NAME'"},
        BadText{"actions A\naction Fire button\n", 2, "'map NAME' before"},
        BadText{"actions A\nmap P\n  action Fire trigger\n", 3, "'button' or 'vector2'"},
        BadText{"actions A\nmap P\n  action Fire button\n    bind mouse/lft\n", 4, "expected a control"},
        BadText{"actions A\nmap P\n  action Fire button\n    bind touch/position\n", 4,
                "expected a button control"},
        BadText{"actions A\nmap P\n  action Aim vector2\n    bind keyboard/space\n", 4,
                "position or scroll control"},
        BadText{"actions A\nmap P\n  action Fire button\n  action Jump button\n    bind mouse/left\n", 3,
                "at least one 'bind CONTROL'"},
        BadText{"actions A\nmap P\nmap Q\n", 2, "at least one action"},
        BadText{"actions A\nmap P\n  action Fire button\n    bind mouse/left\nmap P\n", 5, "a second time"},
        BadText{"actions A\nmap P\n  action 9lives button\n", 3, "an action name"},
        BadText{"actions A\nmap P\n  bind mouse/left\n", 3, "before its first bind"},
        BadText{"actions A\nmap P extra\n", 2, "expected 'map NAME'"},
        BadText{"actions A\nlist P\n", 2, "expected 'actions', 'map', 'action' or 'bind'"}));

} // namespace
} // namespace engine
