/*
 * Drives a Gui through whole runtime frames: a drawer callback describes the interface, Step runs
 * it, and the recorded pass is inspected through lastPass or Dump. Presses and typed text are
 * aimed at an element of the last pass and take effect in the next one. The tests therefore step
 * once before addressing an element and once more to see the result. A recording log sink lets
 * them check warnings and errors.
 */
#include "Engine/Gui/Gui.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Gui/GuiConsoleCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine::gui {
namespace {

class GuiTest : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so records_ exists by now although it is
    // declared further down. gui_ follows runtime_ because it is built from it, and so it is also
    // destroyed first.
    GuiTest() { runtime_.log().AddSink(records_); }

    Runtime runtime_;
    std::shared_ptr<RecordingLogSink> records_ = std::make_shared<RecordingLogSink>();
    Gui gui_{runtime_};
};

TEST_F(GuiTest, EachFrameRecordsOnePassAfterTheLateCallbacks) {
    int passes = 0;
    auto drawer = gui_.AddDrawer([&](Gui& g) {
        ++passes;
        g.BeginVertical("group");
        g.Label("Title");
        g.BeginHorizontal();
        g.enabled = false;
        g.Button("Off");
        g.enabled = true;
        g.TextField("42");
        g.EndHorizontal();
        g.EndVertical();
        g.Label(Rect{10, 50, 300, 100}, "Tip", "tooltip");
    });
    runtime_.Step(0.1f);
    runtime_.Step(0.1f);
    EXPECT_EQ(passes, 2);
    const GuiPass& pass = gui_.lastPass();
    EXPECT_EQ(pass.frame, 2);
    // Five elements are recorded up to the text field, the two group ends take indices 5 and 6,
    // and the last label is number 7. Dump leaves the ends out, which is why its numbers jump from
    // #4 to #7.
    ASSERT_EQ(pass.elements.size(), 8U);
    EXPECT_EQ(pass.elements[1].depth, 1);
    EXPECT_FALSE(pass.elements[3].enabled);
    EXPECT_EQ(pass.elements[4].depth, 2);
    EXPECT_EQ(gui_.Dump(), "GUI pass of frame 2\n"
                           "#0 vertical style=group\n"
                           "  #1 label \"Title\"\n"
                           "  #2 horizontal\n"
                           "    #3 button \"Off\" disabled\n"
                           "    #4 textfield \"42\"\n"
                           "#7 label \"Tip\" style=tooltip at (10, 50, 300, 100)\n");
    // The skin has no style "group" or "tooltip": each is warned about.
    EXPECT_TRUE(records_->Contains("the skin has no style \"group\""));
}

TEST_F(GuiTest, APressReachesItsButtonInTheNextPassOnce) {
    std::vector<std::string> pressed;
    bool secondEnabled = true;
    auto drawer = gui_.AddDrawer([&](Gui& g) {
        if (g.Button("Close")) {
            pressed.push_back("Close");
        }
        g.enabled = secondEnabled;
        if (g.Button("Edit")) {
            pressed.push_back("Edit");
        }
    });
    runtime_.Step(0.1f);
    EXPECT_FALSE(gui_.Press("Missing"));
    EXPECT_FALSE(gui_.Press("#9"));
    ASSERT_TRUE(gui_.Press("Close"));
    // A name starting with # addresses an element by its index in the last pass, here the Edit
    // button. #9 failed above because the pass has only two elements.
    ASSERT_TRUE(gui_.Press("#1"));
    EXPECT_TRUE(pressed.empty()); // not before the next pass
    runtime_.Step(0.1f);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Close", "Edit"}));
    // A press is used up by the pass that reports it, so this further frame must add nothing.
    runtime_.Step(0.1f);
    EXPECT_EQ(pressed.size(), 2U);

    secondEnabled = false; // a disabled button takes no press
    // Records Edit as disabled before it is pressed. Press still returns true, since the element
    // exists, but the button does not report it in the following pass.
    runtime_.Step(0.1f);
    ASSERT_TRUE(gui_.Press("Edit"));
    runtime_.Step(0.1f);
    EXPECT_EQ(pressed.size(), 2U);
}

TEST_F(GuiTest, TypedTextReachesItsFieldInTheNextPass) {
    std::string value = "3";
    auto drawer = gui_.AddDrawer([&](Gui& g) {
        g.Label("count");
        // Feeding the returned text back in keeps the field's value between frames. The typed text
        // is returned and also recorded in that same pass, so the field can afterwards be found by
        // its new text, 42.
        value = g.TextField(value);
    });
    runtime_.Step(0.1f);
    EXPECT_FALSE(gui_.Type("#0", "x")); // a label, not a field
    ASSERT_TRUE(gui_.Type("#1", "42"));
    runtime_.Step(0.1f);
    EXPECT_EQ(value, "42");
    EXPECT_EQ(gui_.lastPass().elements[1].text, "42");
    ASSERT_TRUE(gui_.Type("42", "7")); // by its text
    runtime_.Step(0.1f);
    EXPECT_EQ(value, "7");
}

TEST_F(GuiTest, DrawersGoWithTheirOwnerAndAThrowingOneDoesNotStopTheOthers) {
    GameObject& owner = runtime_.CreateGameObject("Owner");
    int ownedPasses = 0;
    gui_.AddDrawer(owner, [&](Gui& g) {
        ++ownedPasses;
        // Left open on purpose when the exception leaves the drawer. The group must be closed for
        // it, or the label of the next drawer would be recorded at depth 1 instead of 0.
        g.BeginVertical();
        throw std::runtime_error("broken drawer");
    });
    int otherPasses = 0;
    auto other = gui_.AddDrawer([&](Gui& g) {
        ++otherPasses;
        g.Label("still here");
    });
    runtime_.Step(0.1f);
    EXPECT_EQ(ownedPasses, 1);
    EXPECT_EQ(otherPasses, 1);
    EXPECT_TRUE(records_->Contains("broken drawer", LogLevel::Error));
    EXPECT_TRUE(records_->Contains("left a group open", LogLevel::Error));
    EXPECT_EQ(gui_.lastPass().elements.back().text, "still here");
    EXPECT_EQ(gui_.lastPass().elements.back().depth, 0);

    runtime_.Destroy(owner);
    runtime_.Step(0.1f);
    runtime_.Step(0.1f);
    EXPECT_EQ(ownedPasses, 1);
    other.Disconnect();
    runtime_.Step(0.1f);
    // One pass before the owner was destroyed and two after it make 3; the frame after Disconnect
    // adds none.
    EXPECT_EQ(otherPasses, 3);
}

TEST_F(GuiTest, ASkinGivesNamedStylesAndFontSizes) {
    GuiSkin skin;
    skin.defaultFontSize = 12;
    skin.label.fontSize = 20;
    // Gives three cases: the label uses its own size 20, the button naming this style gets 9, and
    // the button without a style falls back to the skin's default of 12.
    skin.styles.push_back(GuiStyle{"help", 9});
    auto drawer = gui_.AddDrawer([&skin](Gui& g) {
        g.SetSkin(&skin);
        g.scale = 3.84f;
        g.Label("a");
        g.Button("?", "help");
        g.Button("b");
    });
    runtime_.Step(0.1f);
    const auto& elements = gui_.lastPass().elements;
    EXPECT_EQ(elements[0].fontSize, 20);
    EXPECT_EQ(elements[1].fontSize, 9);
    EXPECT_EQ(elements[2].fontSize, 12);
    EXPECT_FLOAT_EQ(elements[2].scale, 3.84f);
    // The next drawer starts from the built-in skin at scale 1.
    auto next = gui_.AddDrawer([](Gui& g) { g.Label("plain"); });
    runtime_.Step(0.1f);
    // The first drawer still runs before this one and sets scale 3.84 and its own skin, so neither
    // setting may carry over.
    EXPECT_FLOAT_EQ(gui_.lastPass().elements.back().scale, 1.0f);
    EXPECT_EQ(gui_.lastPass().elements.back().fontSize, GuiSkin().defaultFontSize);
    EXPECT_EQ(records_->Count(LogLevel::Warning), 0U);
}

TEST_F(GuiTest, TheConsoleShowsAndFeedsThePasses) {
    Console console;
    GuiConsoleCommands commands(gui_, console);
    bool closed = false;
    auto drawer = gui_.AddDrawer([&](Gui& g) {
        if (g.Button("Close")) {
            closed = true;
        }
    });
    runtime_.Step(0.1f);
    const ConsoleResult dump = console.Execute("GuiDump");
    ASSERT_TRUE(dump.ok);
    EXPECT_NE(dump.output.find("#0 button \"Close\""), std::string::npos);
    // Pressing fails because no element is called Open, and typing fails because #0 is a button,
    // not a text field.
    EXPECT_FALSE(console.Execute("GuiPress Open").ok);
    EXPECT_FALSE(console.Execute("GuiType #0 text").ok);
    ASSERT_TRUE(console.Execute("GuiPress Close").ok);
    // The command only leaves the press waiting; closed changes when the drawer runs again.
    runtime_.Step(0.1f);
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace engine::gui
