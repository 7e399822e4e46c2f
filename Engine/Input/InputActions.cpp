/*
 * Lets callers read input through named actions instead of devices. An asset owns maps, a map owns
 * actions, and an action holds controls parsed from paths such as "mouse/left". Nothing is cached:
 * each query checks that the map is enabled and the action's type fits, then reads the bound
 * controls from the Input, so answers follow its current frame. Button actions merge all their
 * bindings into one virtual button.
 */
#include "Engine/Input/InputActions.h"

#include "Engine/Input/Input.h"

#include <algorithm>

namespace engine {
namespace {

// Returned by reference for controls that aren't buttons, so it has to outlive the call.
const ButtonState kIdle{};

} // namespace

// ---- Controls -----------------------------------------------------------------

bool InputControl::isButton() const {
    switch (source) {
    case Source::MouseButton:
    case Source::TouchPress:
    case Source::PointerPress:
    case Source::AnyKey:
    case Source::Key:
        return true;
    case Source::MousePosition:
    case Source::MouseScroll:
    case Source::TouchPosition:
    case Source::PointerPosition:
        return false;
    }
    return false;
}

// Returns null for an unknown path, so the caller must check. Matching against the table is exact
// and case-sensitive.
std::unique_ptr<InputControl> InputControl::FromPath(std::string_view path) {
    struct Fixed {
        std::string_view path;
        Source source;
        int index;
    };
    static constexpr Fixed kFixed[] = {
        {"mouse/left", Source::MouseButton, static_cast<int>(MouseButton::Left)},
        {"mouse/right", Source::MouseButton, static_cast<int>(MouseButton::Right)},
        {"mouse/middle", Source::MouseButton, static_cast<int>(MouseButton::Middle)},
        {"mouse/position", Source::MousePosition, 0},
        {"mouse/scroll", Source::MouseScroll, 0},
        {"touch/press", Source::TouchPress, 0},
        {"touch/position", Source::TouchPosition, 0},
        {"pointer/press", Source::PointerPress, 0},
        {"pointer/position", Source::PointerPosition, 0},
        {"keyboard/anyKey", Source::AnyKey, 0},
    };
    // Goes before the keyboard prefix test, so "keyboard/anyKey" becomes the any-key source and
    // isn't looked up as a key name.
    for (const Fixed& fixed : kFixed) {
        if (fixed.path == path)
            return std::make_unique<InputControl>(InputControl{fixed.source, fixed.index, std::string(path)});
    }
    constexpr std::string_view kKeyboard = "keyboard/";
    // substr clamps its length, so a path shorter than the prefix compares unequal instead of
    // throwing.
    if (path.substr(0, kKeyboard.size()) == kKeyboard) {
        const Key key = KeyFromName(path.substr(kKeyboard.size()));
        if (key != Key::None)
            return std::make_unique<InputControl>(
                InputControl{Source::Key, static_cast<int>(key), std::string(path)});
    }
    return nullptr;
}

const ButtonState& InputControl::ReadButton(const Input& input) const {
    switch (source) {
    case Source::MouseButton:
        return input.mouseButton(static_cast<MouseButton>(index));
    case Source::TouchPress:
        return input.primaryTouch();
    case Source::PointerPress:
        return input.primaryPointer();
    case Source::AnyKey:
        return input.anyKey();
    case Source::Key:
        return input.key(static_cast<Key>(index));
    default:
        return kIdle;
    }
}

// The counterpart of ReadButton: a button source reads as a zero vector here, just as a position
// source reads as an idle button there.
glm::vec2 InputControl::ReadVector2(const Input& input) const {
    switch (source) {
    case Source::MousePosition:
        return input.mousePosition();
    case Source::MouseScroll:
        return input.mouseScrollDelta();
    case Source::TouchPosition:
        return input.primaryTouchPosition();
    case Source::PointerPosition:
        return input.primaryPointerPosition();
    default:
        return {};
    }
}

// ---- Actions ------------------------------------------------------------------

InputAction::InputAction(const InputActionMap& map, std::string name, InputActionType type)
    : map_(map)
    , name_(std::move(name))
    , type_(type) {}

bool InputAction::enabled() const {
    return map_.enabled();
}

bool InputAction::IsPressed() const {
    if (!enabled() || type_ != InputActionType::Button)
        return false;
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [&](const InputControl& control) { return control.ReadButton(map_.input()).held; });
}

bool InputAction::WasPressedThisFrame() const {
    if (!enabled() || type_ != InputActionType::Button)
        return false;
    bool heldAtStart = false;
    bool wentDown = false;
    for (const InputControl& control : bindings_) {
        const ButtonState& state = control.ReadButton(map_.input());
        heldAtStart = heldAtStart || state.heldAtStart;
        wentDown = wentDown || state.down;
    }
    // The action counts as one button, so a second binding going down while the first was already
    // held is no new press. With Space held since last frame and Enter going down now, heldAtStart
    // is true and the result is false.
    return !heldAtStart && wentDown;
}

bool InputAction::WasReleasedThisFrame() const {
    if (!enabled() || type_ != InputActionType::Button)
        return false;
    bool active = false;
    bool held = false;
    for (const InputControl& control : bindings_) {
        const ButtonState& state = control.ReadButton(map_.input());
        // Including down catches a tap within one frame: heldAtStart is false, down is true and
        // held is false, so the action was active and is now released. If another binding is still
        // held, there is no release yet.
        active = active || state.heldAtStart || state.down;
        held = held || state.held;
    }
    return active && !held;
}

glm::vec2 InputAction::ReadVector2() const {
    if (!enabled() || type_ != InputActionType::Value || bindings_.empty())
        return {};
    // Only the first binding is read; further ones have no effect on a value action. The empty
    // check above is what makes front() valid.
    return bindings_.front().ReadVector2(map_.input());
}

// ---- Maps and assets ----------------------------------------------------------

InputActionMap::InputActionMap(const Input& input, std::string name)
    : input_(input)
    , name_(std::move(name)) {}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type) {
    // Actions are held by pointer so that the returned reference survives the vector growing.
    // Names aren't checked for duplicates, and FindAction returns the one added first.
    actions_.push_back(std::make_unique<InputAction>(*this, std::move(name), type));
    return *actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : actions_) {
        if (action->name() == name)
            return action.get();
    }
    return nullptr;
}

InputActionAsset::InputActionAsset(const Input& input, std::string name)
    : input_(input)
    , name_(std::move(name)) {}

InputActionMap& InputActionAsset::AddMap(std::string name) {
    maps_.push_back(std::make_unique<InputActionMap>(input_, std::move(name)));
    return *maps_.back();
}

InputActionMap* InputActionAsset::FindMap(std::string_view name) const {
    for (const auto& map : maps_) {
        if (map->name() == name)
            return map.get();
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrPath) const {
    // Splits at the first slash, so "a/b/c" means action "b/c" in map "a". Once there is a slash,
    // a missing map or action gives null without trying the bare name.
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = FindMap(nameOrPath.substr(0, slash));
        return map != nullptr ? map->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
    }
    // A bare name takes the first match in the order the maps were added, whether or not that map
    // is enabled.
    for (const auto& map : maps_) {
        if (InputAction* action = map->FindAction(nameOrPath))
            return action;
    }
    return nullptr;
}

void InputActionAsset::Enable() {
    for (const auto& map : maps_)
        map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : maps_)
        map->Disable();
}

bool InputActionAsset::enabled() const {
    // all_of is true for an empty range, so without this check an asset with no maps would report
    // itself enabled.
    return !maps_.empty() &&
           std::all_of(maps_.begin(), maps_.end(), [](const auto& map) { return map->enabled(); });
}

InputActionsError::InputActionsError(std::string file, int line, std::string problem)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + problem)
    , file_(std::move(file))
    , line_(line)
    , problem_(std::move(problem)) {}

} // namespace engine
