/*
 * Runs an immediate-mode GUI: once per frame RunPass calls the drawers, and each control call
 * appends an element to current_, which becomes last_ when the pass ends. Press and Type look up
 * their target in last_ and queue an input under its element index. In the next pass the control
 * recorded at that index takes the input, so a press is answered one pass after the one it was
 * aimed at. Dump prints last_ with the same indices.
 */
#include "Engine/Gui/Gui.h"

#include "Engine/Core/Runtime.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::gui {
namespace {

std::string_view KindName(GuiElement::Kind kind) {
    switch (kind) {
    case GuiElement::Kind::Button:
        return "button";
    case GuiElement::Kind::Label:
        return "label";
    case GuiElement::Kind::TextField:
        return "textfield";
    case GuiElement::Kind::BeginHorizontal:
        return "horizontal";
    case GuiElement::Kind::BeginVertical:
        return "vertical";
    case GuiElement::Kind::EndHorizontal:
    case GuiElement::Kind::EndVertical:
        return "end";
    }
    return "?";
}

} // namespace

// The ticker captures this object's address, so the Gui must stay where it was constructed while
// the ticker can fire.
Gui::Gui(Runtime& runtime)
    : runtime_(runtime)
    , hook_(runtime.AddTicker(FramePhase::AfterLateUpdate, [this] { RunPass(); })) {}

Gui::~Gui() = default;

Connection Gui::AddDrawer(const Object& owner, std::function<void(Gui&)> draw) {
    // The connection is built from the same link whose connected flag RunPass checks before
    // drawing.
    auto drawer = std::make_shared<Drawer>(
        Drawer{std::move(draw), std::make_shared<ConnectionLink>(), Ref<const Object>(owner, &owner), true});
    Connection connection(drawer->link);
    drawers_.push_back(std::move(drawer));
    return connection;
}

ScopedConnection Gui::AddDrawer(std::function<void(Gui&)> draw) {
    // The false flag marks a drawer that has no owner. Without it, the empty owner reference would
    // look like an owner that is gone, and RunPass would erase the drawer.
    auto drawer =
        std::make_shared<Drawer>(Drawer{std::move(draw), std::make_shared<ConnectionLink>(), {}, false});
    Connection connection(drawer->link);
    drawers_.push_back(std::move(drawer));
    return connection;
}

void Gui::RunPass() {
    if (inPass_) {
        runtime_.log().Error(kLogSource, "a GUI pass was asked for inside a pass; refused");
        return;
    }
    // Erasing happens before the pass starts, never while drawers run; one that drops out during a
    // pass is skipped below and erased at the next.
    std::erase_if(drawers_, [](const auto& drawer) {
        return !drawer->link->connected || (drawer->owned && !drawer->owner);
    });
    inPass_ = true;
    current_ = GuiPass{runtime_.time().frameCount(), {}};
    // Drawers added while the pass runs wait for the next pass.
    const std::vector<std::shared_ptr<Drawer>> drawers = drawers_;
    // The copied shared pointers keep each drawer alive during its call, even if drawers_ grows
    // meanwhile. The link is checked again here because an earlier drawer of this pass may have
    // disconnected a later one.
    for (const auto& drawer : drawers) {
        if (!drawer->link->connected ||
            (drawer->owned && (!drawer->owner || drawer->owner->destroyRequested()))) {
            continue; // an owner on its way out is drawn no more
        }
        // Each drawer starts from the default state and closes what it opened.
        enabled = true;
        color = glm::vec4(1.0f);
        skin_ = nullptr;
        scale = 1.0f;
        const int depth = depth_;
        runtime_.Guarded(kLogSource, "drawing", [&] { drawer->draw(*this); });
        // Each EndVertical lowers depth_ by one: a drawer that started at depth 0 and left two
        // groups open gets two closing elements, and the next drawer starts at 0 again.
        while (depth_ > depth) {
            runtime_.log().Error(kLogSource, "a GUI drawer left a group open; closed");
            EndVertical();
        }
    }
    inPass_ = false;
    // Unused input is dropped with a warning instead of being kept, since its index was looked up
    // in the pass before this one and could mean another control in the next.
    for (const Input& input : inputs_) {
        if (input.pressed || input.typed) {
            runtime_.log().Warning(
                kLogSource, "input for control #{} was not taken: the pass had no such control", input.index);
        }
    }
    inputs_.clear();
    last_ = std::move(current_);
    current_ = {};
    enabled = true;
    color = glm::vec4(1.0f);
    skin_ = nullptr;
    scale = 1.0f;
}

// Copies the current enabled, color, scale and skin into the element, so changing them affects
// just the controls that follow. The returned reference lasts until the next Record, which may
// move the elements. An element recorded outside a pass is lost when RunPass replaces current_.
GuiElement& Gui::Record(GuiElement::Kind kind, std::string_view text, std::string_view style) {
    if (!inPass_) {
        runtime_.log().Warning(kLogSource, "a GUI control outside a pass is not drawn: {} \"{}\"",
                               KindName(kind), text);
    }
    GuiElement element;
    element.kind = kind;
    element.text = std::string(text);
    element.style = std::string(style);
    element.enabled = enabled;
    element.color = color;
    element.depth = depth_;
    element.scale = scale;
    element.skin = skin_ != nullptr ? skin_->id() : std::string();
    const GuiStyle* found = nullptr;
    if (!style.empty()) {
        found = skin().Find(style);
        if (found == nullptr) {
            runtime_.log().Warning(kLogSource, "the skin has no style \"{}\"; the control's own is used",
                                   style);
        }
    }
    // Group elements also end up with the label style here, as do named styles the skin lacks when
    // the control is neither a button nor a text field.
    if (found == nullptr) {
        found = kind == GuiElement::Kind::Button      ? &skin().button
                : kind == GuiElement::Kind::TextField ? &skin().textField
                                                      : &skin().label;
    }
    // A style's font size of 0 or less means that the skin's default size applies.
    element.fontSize = found->fontSize > 0 ? found->fontSize : skin().defaultFontSize;
    current_.elements.push_back(std::move(element));
    return current_.elements.back();
}

Gui::Input* Gui::InputFor(int index) {
    for (Input& input : inputs_) {
        if (input.index == index) {
            return &input;
        }
    }
    return nullptr;
}

// The element just recorded is the last one, so size minus one is its index and finds the input
// queued for it.
bool Gui::Button(std::string_view text, std::string_view style) {
    Record(GuiElement::Kind::Button, text, style);
    Input* input = InputFor(static_cast<int>(current_.elements.size()) - 1);
    if (input == nullptr || !input->pressed) {
        return false;
    }
    // The press is used up even when the button is disabled, so it is not reported as untaken at
    // the end of the pass.
    input->pressed = false;
    return enabled; // a disabled button takes no press
}

void Gui::Label(std::string_view text, std::string_view style) {
    Record(GuiElement::Kind::Label, text, style);
}

void Gui::Label(const Rect& rect, std::string_view text, std::string_view style) {
    Record(GuiElement::Kind::Label, text, style).rect = rect;
}

// Returns the given text unless input is waiting and the field is enabled; the caller has to store
// the result and pass it in again next time.
std::string Gui::TextField(std::string_view text, std::string_view style) {
    Record(GuiElement::Kind::TextField, text, style);
    Input* input = InputFor(static_cast<int>(current_.elements.size()) - 1);
    if (input == nullptr || !input->typed || !enabled) {
        return std::string(text);
    }
    std::string typed = std::move(*input->typed);
    input->typed.reset();
    // The element takes the new text too, so after this pass Dump shows it and Resolve finds the
    // field by it.
    current_.elements.back().text = typed;
    return typed;
}

// The group element is recorded before depth_ grows and its end after depth_ shrinks, so both
// carry the outer depth: 0 for the pair, 1 for the controls between them.
void Gui::BeginHorizontal(std::string_view style) {
    Record(GuiElement::Kind::BeginHorizontal, {}, style);
    ++depth_;
}

void Gui::BeginVertical(std::string_view style) {
    Record(GuiElement::Kind::BeginVertical, {}, style);
    ++depth_;
}

void Gui::EndHorizontal() {
    if (depth_ == 0) {
        runtime_.log().Error(kLogSource, "EndHorizontal without a group to close");
        return;
    }
    --depth_;
    Record(GuiElement::Kind::EndHorizontal, {}, {});
}

void Gui::EndVertical() {
    if (depth_ == 0) {
        runtime_.log().Error(kLogSource, "EndVertical without a group to close");
        return;
    }
    --depth_;
    Record(GuiElement::Kind::EndVertical, {}, {});
}

// Finds an element of the last finished pass by "#index" or by exact text, the first match winning
// among equal texts. The kind must match as well: "#3" gives -1 if element 3 is a label and a
// button is wanted. A longer target starting with '#' is never tried as text, while a lone "#" is.
int Gui::Resolve(std::string_view target, GuiElement::Kind kind) const {
    const auto& elements = last_.elements;
    if (target.size() > 1 && target.front() == '#') {
        int index = -1;
        const auto digits = target.substr(1);
        // At most eight digits are accepted, so the largest value is 99999999 and std::stoi cannot
        // overflow an int.
        if (std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
            digits.size() < 9) {
            index = std::stoi(std::string(digits));
        }
        return index >= 0 && index < static_cast<int>(elements.size()) &&
                       elements[static_cast<std::size_t>(index)].kind == kind
                   ? index
                   : -1;
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].kind == kind && elements[i].text == target) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns whether the last pass had such a button, not whether the press took effect. Pressing
// twice before the next pass counts as one press.
bool Gui::Press(std::string_view target) {
    const int index = Resolve(target, GuiElement::Kind::Button);
    if (index < 0) {
        return false;
    }
    if (Input* input = InputFor(index)) {
        input->pressed = true;
    } else {
        inputs_.push_back({index, true, std::nullopt});
    }
    return true;
}

bool Gui::Type(std::string_view target, std::string text) {
    const int index = Resolve(target, GuiElement::Kind::TextField);
    if (index < 0) {
        return false;
    }
    // A second text for the same field before the next pass replaces the first.
    if (Input* input = InputFor(index)) {
        input->typed = std::move(text);
    } else {
        inputs_.push_back({index, false, std::move(text)});
    }
    return true;
}

std::string Gui::Dump() const {
    std::string text = fmt::format("GUI pass of frame {}\n", last_.frame);
    for (std::size_t i = 0; i < last_.elements.size(); ++i) {
        const GuiElement& element = last_.elements[i];
        // End elements are left out but still counted, so the printed numbers work as "#index"
        // targets. A vertical group with one button, followed by a label, prints #0, #1 and #3.
        if (element.kind == GuiElement::Kind::EndHorizontal ||
            element.kind == GuiElement::Kind::EndVertical) {
            continue;
        }
        // Pads an empty string to two spaces per depth level, so a control inside one group is
        // indented by two.
        text += fmt::format("{:>{}}#{} {}", "", element.depth * 2, i, KindName(element.kind));
        if (element.kind == GuiElement::Kind::Button || element.kind == GuiElement::Kind::Label ||
            element.kind == GuiElement::Kind::TextField) {
            text += fmt::format(" \"{}\"", element.text);
        }
        if (!element.style.empty()) {
            text += " style=" + element.style;
        }
        if (!element.enabled) {
            text += " disabled";
        }
        if (element.rect) {
            text += fmt::format(" at ({}, {}, {}, {})", element.rect->x, element.rect->y, element.rect->width,
                                element.rect->height);
        }
        text += '\n';
    }
    return text;
}

} // namespace engine::gui
