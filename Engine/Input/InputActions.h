#pragma once

#include "Engine/Input/ButtonState.h"
#include "Engine/Input/InputTypes.h"

#include <glm/vec2.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input;

// A control an action can be bound to, by its path in action text:
// "mouse/left", "mouse/right", "mouse/middle", "mouse/position", "mouse/scroll",
// "touch/press", "touch/position" (the primary finger), "pointer/press",
// "pointer/position" (mouse or finger), "keyboard/anyKey", "keyboard/<key>"
// with a key name of KeyName ("keyboard/leftArrow", "keyboard/space").
struct InputControl {
    enum class Source {
        MouseButton,
        MousePosition,
        MouseScroll,
        TouchPress,
        TouchPosition,
        PointerPress,
        PointerPosition,
        AnyKey,
        Key
    };

    Source source = Source::AnyKey;
    int index = 0; // the mouse button or the key
    std::string path;

    bool isButton() const;
    // Null when the path names no control.
    static std::unique_ptr<InputControl> FromPath(std::string_view path);

    const ButtonState& ReadButton(const Input& input) const;
    glm::vec2 ReadVector2(const Input& input) const;
};

enum class InputActionType { Button, Value };

class InputActionMap;

// One action of a map. A button action is pressed while any of its controls is
// held, pressed this frame when none was held as the frame began and one went
// down, released this frame when one was held or went down and none is held
// now. A value action reads its first control's current value (a 2D vector).
// A disabled action (its map is disabled) reads as idle and zero.
class InputAction {
public:
    InputAction(const InputActionMap& map, std::string name, InputActionType type);

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    const std::vector<InputControl>& bindings() const { return bindings_; }
    bool enabled() const;

    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    glm::vec2 ReadVector2() const;

    void AddBinding(InputControl control) { bindings_.push_back(std::move(control)); }

private:
    const InputActionMap& map_;
    std::string name_;
    InputActionType type_;
    std::vector<InputControl> bindings_;
};

class InputActionMap {
public:
    InputActionMap(const Input& input, std::string name);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const Input& input() const { return input_; }
    bool enabled() const { return enabled_; }
    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }

    InputAction& AddAction(std::string name, InputActionType type);
    // Null when the map has no such action.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

private:
    const Input& input_;
    std::string name_;
    bool enabled_ = false;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

// A named set of action maps, usually read from action text
// (ParseInputActions). Maps start disabled.
class InputActionAsset {
public:
    InputActionAsset(const Input& input, std::string name);
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return name_; }
    InputActionMap& AddMap(std::string name);
    InputActionMap* FindMap(std::string_view name) const;
    // "Map/Action", or an action name found in any map (the first).
    InputAction* FindAction(std::string_view nameOrPath) const;
    const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }

    void Enable();
    void Disable();
    // True when every map is enabled.
    bool enabled() const;

private:
    const Input& input_;
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

// Bad action text: names the file, the line (1-based) and what was expected.
class InputActionsError : public std::runtime_error {
public:
    InputActionsError(std::string file, int line, std::string problem);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    int line_;
    std::string problem_;
};

} // namespace engine
