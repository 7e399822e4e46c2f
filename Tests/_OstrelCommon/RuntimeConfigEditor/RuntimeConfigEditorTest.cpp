/*
 * Drives an in-game editor for configuration assets by reading the elements its GUI pass draws and
 * by pressing buttons or typing into fields. Input is queued by the text an element shows and
 * handled in the next pass, so the order is draw, press, step, then look. The fixture loads two
 * assets, wires the editor through the container and leaves it hidden until Show. Edits go
 * straight into the loaded assets, which the tests read back through the same database. While the
 * editor is open the game's time scale is zero, yet frames and real time go on.
 */
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/RuntimeConfigEditor.h"

#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiSkin.h"
#include "_OstrelCommon/Scripts/RuntimeConfigEditor/RuntimeConfigEditorInstaller.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

enum class Rarity { Common, Rare, Epic };
inline constexpr std::pair<std::string_view, Rarity> kRarities[] = {
    {"Common", Rarity::Common}, {"Rare", Rarity::Rare}, {"Epic", Rarity::Epic}};
// The parameter only selects the overload by its type; its value is not used. The order of the
// table is the order in which the editor's button steps through the values.
constexpr const auto& EnumEntries(Rarity) {
    return kRarities;
}

struct EditorEscortConfig : engine::Asset {
    float speed = 1.0f;
    static void DescribeFields(engine::FieldTable<EditorEscortConfig>& fields) {
        fields.Add("speed", &EditorEscortConfig::speed);
    }
};

// Not an asset but a plain record held by value, so an edit of it has to land inside the ship that
// contains it.
struct Wind {
    float strength = 0.0f;
    int gusts = 0;
    static void DescribeFields(engine::FieldTable<Wind>& fields) {
        fields.Add("strength", &Wind::strength);
        fields.Add("gusts", &Wind::gusts);
    }
};

// Has one field of each kind the editor must deal with, including a string, which it can show only
// as unsupported. Rows appear in the order of the Add calls below, and the tests rely on it.
struct EditorShipConfig : engine::Asset {
    bool armed = false;
    int crew = 0;
    Rarity rarity = Rarity::Common;
    glm::vec3 offset{0.0f};
    std::string title;
    engine::AssetRef<EditorEscortConfig> escort;
    Wind wind;
    static void DescribeFields(engine::FieldTable<EditorShipConfig>& fields) {
        fields.Add("armed", &EditorShipConfig::armed);
        // The check refuses a negative crew when a value is typed in. The last text is the field's
        // description; it is what gives this row its ? button.
        fields.AddChecked(
            "crew", &EditorShipConfig::crew, [](int count) { return count >= 0; }, "a crew of 0 or more",
            "Sailors aboard");
        fields.Add("rarity", &EditorShipConfig::rarity);
        fields.Add("offset", &EditorShipConfig::offset);
        fields.Add("title", &EditorShipConfig::title);
        fields.Add("escort", &EditorShipConfig::escort);
        fields.Add("wind", &EditorShipConfig::wind);
    }
};

class RuntimeConfigEditorTest : public ::testing::Test {
protected:
    // The order matters: the types are registered before the first asset is loaded, and the
    // container is built before it injects the editor. The editor is created by the runtime and
    // not by the container, so it has to be injected by hand.
    RuntimeConfigEditorTest() {
        types_.Register<EditorShipConfig>("EditorShipConfig");
        types_.Register<EditorEscortConfig>("EditorEscortConfig");
        types_.Register<engine::gui::GuiSkin>("GuiSkin");
        runtime_.log().AddSink(records_);
        RuntimeConfigEditorInstaller installer;
        installer.configFiles = {engine::AssetRef<engine::Asset>(&Ship()),
                                 engine::AssetRef<engine::Asset>(&assets_.Load("Configs/Escort"))};
        container_->Bind<engine::gui::Gui>().FromInstance(gui_);
        container_->Bind<engine::Console>().FromInstance(console_);
        container_->Bind<engine::AssetDatabase>().FromInstance(assets_);
        container_->Bind<engine::Screen>().FromInstance(screen_);
        container_->Install(installer);
        container_->Build();
        editor_ = &runtime_.CreateGameObject("RuntimeConfigEditor").AddComponent<RuntimeConfigEditor>();
        container_->Inject(*editor_);
    }

    // Relies on the database handing out the same loaded object each time: the tests compare its
    // address and see the editor's changes through it.
    EditorShipConfig& Ship() { return assets_.Load<EditorShipConfig>("Configs/Ship"); }
    void Frame() { runtime_.Step(0.1f); }
    const std::vector<engine::gui::GuiElement>& Elements() { return gui_.lastPass().elements; }
    // The controls of the object shown: what is inside the pass's last group.
    std::vector<std::string> ObjectRows() {
        using Kind = engine::gui::GuiElement::Kind;
        std::size_t start = 0;
        for (std::size_t i = 0; i < Elements().size(); ++i) {
            // Each outermost group moves the start forward, so the last one wins. Without any
            // group the start stays 0 and the whole pass is read.
            if (Elements()[i].kind == Kind::BeginVertical && Elements()[i].depth == 0) {
                start = i + 1; // the last group of the pass
            }
        }
        std::vector<std::string> rows;
        for (std::size_t i = start; i < Elements().size(); ++i) {
            const auto& element = Elements()[i];
            if (element.kind == Kind::Button) {
                rows.push_back("button " + element.text);
            } else if (element.kind == Kind::TextField) {
                // Buttons and fields count at any depth, labels only at depth 2.
                rows.push_back("field " + element.text);
            } else if (element.kind == Kind::Label && element.depth == 2) {
                rows.push_back("label " + element.text);
            }
        }
        return rows;
    }
    // Presses in the next pass, then draws once more to show the outcome.
    void Press(const std::string& target) {
        // A failed ASSERT leaves only this helper, not the calling test. The dump then shows which
        // elements were there to press.
        ASSERT_TRUE(gui_.Press(target)) << gui_.Dump();
        Frame();
        Frame();
    }
    void Type(const std::string& target, const std::string& text) {
        ASSERT_TRUE(gui_.Type(target, text)) << gui_.Dump();
        Frame();
        Frame();
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> records_ = std::make_shared<engine::RecordingLogSink>();
    engine::TypeRegistry types_;
    // Built from types_, as gui_ is from runtime_, so those two must be declared earlier.
    engine::AssetDatabase assets_{std::string(OSTREL_FIXTURES_DIR) + "/ConfigEditor", types_};
    engine::gui::Gui gui_{runtime_};
    engine::Console console_;
    engine::Screen screen_{1920, 1080, 160.0f};
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("core");
    RuntimeConfigEditor* editor_ = nullptr;
};

TEST_F(RuntimeConfigEditorTest, ShowStopsTimeAndCloseGivesBackTheScaleItHadSoAPausedGameStaysPaused) {
    Frame();
    EXPECT_TRUE(Elements().empty()); // hidden: nothing drawn
    runtime_.time().SetTimeScale(0.5f);
    ASSERT_TRUE(console_.Execute("ShowConfigEditor").ok);
    ASSERT_TRUE(console_.Execute("ShowConfigEditor").ok); // a second Show keeps the first scale
    EXPECT_EQ(runtime_.time().timeScale(), 0.0f);
    // The button can be pressed only after it has been drawn once, so a frame has to come between
    // Show and Press.
    Frame();
    Press("Close");
    EXPECT_FALSE(editor_->isDisplaying());
    EXPECT_EQ(runtime_.time().timeScale(), 0.5f);
    EXPECT_TRUE(records_->Contains("closed; the time scale is 0.5 again"));

    // Closing must give back the saved 0 here. An editor that simply set the scale to 1 would pass
    // the first half and fail this one.
    runtime_.time().SetTimeScale(0.0f); // paused
    editor_->Show();
    Frame();
    Press("Close");
    EXPECT_EQ(runtime_.time().timeScale(), 0.0f);
}

TEST_F(RuntimeConfigEditorTest, EveryFieldKindGetsItsRowInFieldOrder) {
    editor_->Show();
    Frame();
    // Both figures are a screen side divided by 500: 1920 / 500 = 3.84 and 1080 / 500 = 2.16.
    EXPECT_FLOAT_EQ(Elements().front().scale, 3.84f); // 1920 x 1080: the larger of 3.84 and 2.16
    EXPECT_EQ(Elements().front().skin, RuntimeConfigEditor::kSkinResource);
    Press("Ship");
    // A bool and an enum become a button showing the value, a vector gets one field for each
    // component, and a reference or a nested record gets Edit. Only crew has a description and so
    // a ? button.
    EXPECT_EQ(ObjectRows(), (std::vector<std::string>{
                                "label armed",  "button True",  "label crew",  "field 12",
                                "button ?",     "label rarity", "button Epic", "label offset",
                                "label x",      "field 1",      "label y",     "field 2.5",
                                "label z",      "field -3",     "label title", "label Type not supported",
                                "label escort", "button Edit",  "label wind",  "button Edit"}));
    // The selected asset's button is disabled; the other is not.
    for (const auto& element : Elements()) {
        if (element.text == "Ship" || element.text == "Escort") {
            EXPECT_EQ(element.enabled, element.text != "Ship") << element.text;
        }
    }
}

TEST_F(RuntimeConfigEditorTest, ButtonsAndFieldsChangeTheLoadedAsset) {
    editor_->Show();
    Frame();
    Press("Ship");
    // A button is found by its present value, so the target changes with each press: after Epic
    // wraps round, the same button has to be pressed as Common.
    Press("True");
    EXPECT_FALSE(Ship().armed);
    Press("Epic"); // the last value wraps to the first
    EXPECT_EQ(Ship().rarity, Rarity::Common);
    Press("Common");
    EXPECT_EQ(Ship().rarity, Rarity::Rare);

    // Typing into the crew field: letters and a number with a rest change nothing, 42 is taken.
    for (const char* typed : {"many", "4 2", "4,2", "1e1"}) {
        // The field is found by the text it shows. It must still read 12 in the next round, so a
        // refused entry also has to leave the shown value alone.
        Type("12", typed);
        EXPECT_EQ(Ship().crew, 12) << typed;
    }
    Type("12", "42");
    EXPECT_EQ(Ship().crew, 42);
    Type("42", "-5"); // refused by the field's own check
    EXPECT_EQ(Ship().crew, 42);
    // The field showing 2.5 is the y component; x and z must keep their values.
    Type("2.5", "0.75");
    EXPECT_EQ(Ship().offset, glm::vec3(1.0f, 0.75f, -3.0f));
}

TEST_F(RuntimeConfigEditorTest, EditOpensTheReferenceWithABreadcrumbAndBackReturns) {
    editor_->Show();
    Frame();
    Press("Ship");
    // Two buttons read Edit, so the text would not tell them apart and the element is addressed by
    // its position, as # and an index. The first one belongs to escort. If none is found the index
    // stays -1 and the press fails.
    Press("#" + std::to_string([&] {
              int index = -1;
              for (std::size_t i = 0; i < Elements().size(); ++i) {
                  if (Elements()[i].text == "Edit" && index < 0) {
                      index = static_cast<int>(i);
                  }
              }
              return index;
          }()));
    ASSERT_EQ(editor_->path().size(), 2U);
    // The path holds the address of the loaded asset itself, so edits made here reach everyone who
    // uses it.
    EXPECT_EQ(editor_->path().back().value, &assets_.Load("Configs/Escort"));
    Frame();
    std::vector<std::string> crumbs;
    for (const auto& element : Elements()) {
        if (element.kind == engine::gui::GuiElement::Kind::Label && element.text.ends_with(" > ")) {
            crumbs.push_back(element.text);
        }
    }
    // The first crumb is the asset's name, the second the name of the field that was followed.
    EXPECT_EQ(crumbs, (std::vector<std::string>{"Ship > ", "escort > "}));
    EXPECT_EQ(ObjectRows(), (std::vector<std::string>{"label speed", "field 4"}));
    Press("Back");
    ASSERT_EQ(editor_->path().size(), 1U);
    EXPECT_EQ(editor_->path().back().value, &Ship());
}

TEST_F(RuntimeConfigEditorTest, ANestedRecordIsEditedInPlace) {
    editor_->Show();
    Frame();
    Press("Ship");
    // No break and no check for an earlier hit: the last Edit wins, which belongs to wind, the
    // last field.
    int lastEdit = -1;
    for (std::size_t i = 0; i < Elements().size(); ++i) {
        if (Elements()[i].text == "Edit") {
            lastEdit = static_cast<int>(i);
        }
    }
    Press("#" + std::to_string(lastEdit));
    EXPECT_EQ(ObjectRows(),
              (std::vector<std::string>{"label strength", "field 0.5", "label gusts", "field 3"}));
    Type("3", "7");
    // The change has to show in the ship itself; an editor working on a copy of the record would
    // leave 3 here. The neighbouring field must stay as it was.
    EXPECT_EQ(Ship().wind.gusts, 7);
    EXPECT_EQ(Ship().wind.strength, 0.5f);
}

TEST_F(RuntimeConfigEditorTest, ATooltipEndsAfterThreeSecondsOfRealTimeWhileTimeStandsStill) {
    editor_->Show();
    Frame();
    Press("Ship");
    Press("?");
    // An ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(editor_->tip().has_value());
    EXPECT_EQ(editor_->tip()->text(), "crew\nSailors aboard");
    Frame();
    // Refers to an element of the pass just drawn, so it is read only before the next Frame. The
    // tip comes last in the pass, after all other controls.
    const auto& tip = Elements().back();
    EXPECT_EQ(tip.text, "crew\nSailors aboard");
    EXPECT_EQ(tip.style, "tooltip");
    ASSERT_TRUE(tip.rect.has_value());
    EXPECT_EQ(tip.rect->x, 10.0f);
    EXPECT_EQ(tip.rect->y, 50.0f);
    EXPECT_EQ(runtime_.time().timeScale(), 0.0f);
    // The tip appears in the first frame of the press and is 0.2 s old here. 27 frames bring it to
    // 2.9 s, just under the limit, and five more to 3.4 s, so rounding does not matter.
    for (int i = 0; i < 27; ++i) {
        Frame(); // 2.7 s of real time
    }
    EXPECT_TRUE(editor_->tip().has_value());
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FALSE(editor_->tip().has_value());
    EXPECT_NE(Elements().back().text, "crew\nSailors aboard");
}

TEST_F(RuntimeConfigEditorTest, AMissingSkinLeavesTheDefaultSkin) {
    // GuiSkin is left unregistered here, and the database below reads another folder, so the skin
    // cannot be loaded.
    engine::TypeRegistry bareTypes;
    bareTypes.Register<EditorShipConfig>("EditorShipConfig");
    bareTypes.Register<EditorEscortConfig>("EditorEscortConfig");
    engine::AssetDatabase bare(std::string(OSTREL_FIXTURES_DIR) + "/Items", bareTypes);
    RuntimeConfigEditor& other = runtime_.CreateGameObject("Other").AddComponent<RuntimeConfigEditor>();
    engine::Console otherConsole;
    // Set up by hand instead of through the container, because this editor needs the bare database
    // and no screen. The fixture's own editor stays hidden, so the elements looked at below come
    // from this one.
    other.Init(gui_, otherConsole, bare, nullptr, {}, {});
    other.Show();
    Frame();
    EXPECT_TRUE(records_->Contains("the skin cannot be loaded", engine::LogLevel::Warning));
    // Without this flag the test would also pass if no Close button had been drawn and the loop
    // had checked nothing.
    bool sawClose = false;
    for (const auto& element : Elements()) {
        if (element.text == "Close" && element.skin.empty()) {
            sawClose = true;
            EXPECT_FLOAT_EQ(element.scale, 1.0f); // no screen: unscaled
        }
    }
    EXPECT_TRUE(sawClose);
}

} // namespace
} // namespace Ostrel::Common
