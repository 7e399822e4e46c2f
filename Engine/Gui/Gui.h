#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Gui/GuiSkin.h"

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class Runtime;
} // namespace engine

namespace engine::gui {

// One control or group of a GUI pass, as recorded.
struct GuiElement {
    enum class Kind { Button, Label, TextField, BeginHorizontal, EndHorizontal, BeginVertical, EndVertical };

    Kind kind = Kind::Label;
    std::string text;
    std::string style; // the style asked for; empty for the control's own
    bool enabled = true;
    glm::vec4 color{1.0f};
    int fontSize = 0;
    int depth = 0;                 // how many groups it is inside
    std::optional<Rect> rect = {}; // for controls placed by hand
    float scale = 1.0f;            // the drawer's scale about the screen's origin
    std::string skin;              // the skin's id, empty for the built-in skin
};

// What one pass drew, in call order.
struct GuiPass {
    int frame = 0;
    std::vector<GuiElement> elements;
};

// The engine's immediate-mode GUI. Once per frame, after the late callbacks,
// every registered drawer runs in registration order and describes its
// controls by calling the methods below, each drawer from the default state
// (enabled, white, the built-in skin, scale 1); a button reports a press and a text
// field its edited text in the pass after the input came. Headless nothing
// is drawn: each pass is recorded, and input is fed in by hand (the console
// commands GuiDump, GuiPress and GuiType). A control is named for input by
// its number in the pass ("#3") or by its text.
class Gui {
public:
    static constexpr std::string_view kLogSource = "Gui";

    explicit Gui(Runtime& runtime);
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;
    ~Gui();

    // A drawer bound to `owner`: dropped once the owner is destroyed. A throw
    // is logged and the other drawers still run.
    Connection AddDrawer(const Object& owner, std::function<void(Gui&)> draw);
    [[nodiscard]] ScopedConnection AddDrawer(std::function<void(Gui&)> draw);

    // ---- Controls (inside a pass) ----------------------------------------
    // True in the pass after it was pressed, when it is enabled.
    bool Button(std::string_view text, std::string_view style = {});
    void Label(std::string_view text, std::string_view style = {});
    void Label(const Rect& rect, std::string_view text, std::string_view style = {});
    // The field's text: `text`, or what was typed into it since the last pass.
    std::string TextField(std::string_view text, std::string_view style = {});
    void BeginHorizontal(std::string_view style = {});
    void EndHorizontal();
    void BeginVertical(std::string_view style = {});
    void EndVertical();

    // ---- State the controls are drawn with -------------------------------
    bool enabled = true;
    glm::vec4 color{1.0f};
    // The skin, by its asset; null for the built-in one. The skin's styles
    // may be changed while a drawer draws (and should be put back).
    void SetSkin(GuiSkin* skin) { skin_ = skin; }
    GuiSkin& skin() { return skin_ != nullptr ? *skin_ : defaultSkin_; }
    bool HasSkin() const { return skin_ != nullptr; }
    // The uniform scale controls are drawn at, about the screen's origin.
    float scale = 1.0f;

    // ---- Headless input and inspection -----------------------------------
    // Presses the control named by `target` in the next pass. False when the
    // last pass has no such button.
    bool Press(std::string_view target);
    // Types `text` into the text field named by `target` in the next pass.
    bool Type(std::string_view target, std::string text);
    const GuiPass& lastPass() const { return last_; }
    // The last pass as text, one control a line, indented by group.
    std::string Dump() const;
    bool isInPass() const { return inPass_; }

    // Runs a pass now (the frame driver does it after the late callbacks).
    void RunPass();

private:
    struct Drawer {
        std::function<void(Gui&)> draw;
        std::shared_ptr<ConnectionLink> link;
        Ref<const Object> owner;
        bool owned = false;
    };
    struct Input {
        int index = -1;
        bool pressed = false;
        std::optional<std::string> typed;
    };

    // The number of the control `target` names in the last pass, or -1.
    int Resolve(std::string_view target, GuiElement::Kind kind) const;
    GuiElement& Record(GuiElement::Kind kind, std::string_view text, std::string_view style);
    Input* InputFor(int index);

    Runtime& runtime_;
    GuiSkin defaultSkin_;
    GuiSkin* skin_ = nullptr;
    std::vector<std::shared_ptr<Drawer>> drawers_;
    GuiPass current_;
    GuiPass last_;
    std::vector<Input> inputs_;
    int depth_ = 0;
    bool inPass_ = false;
    ScopedConnection hook_;
};

} // namespace engine::gui
