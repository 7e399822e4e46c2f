#pragma once

#include "Engine/Input/InputActions.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Input;

// Reads input actions from text, one statement a line. '#' starts a comment
// running to the end of the line; blank lines and indentation do not count.
//
//   actions PlayerInputActions     the asset's name: the first statement, once
//   map Player                     starts a map (names unique in the asset)
//   action Touch button            a button action of the current map
//   action TouchPosition vector2   a value action reading a 2D vector
//   bind mouse/left                binds a control to the current action
//
// Names are letters, digits and '_' and start with a letter or '_'. Every map
// has at least one action, every action at least one binding; a button action
// binds button controls (presses and keys), a vector2 action position or
// scroll controls. The control paths are those of InputControl.
//
// Throws InputActionsError naming `file`, the line and what was expected there.
std::unique_ptr<InputActionAsset> ParseInputActions(std::string_view text, const std::string& file,
                                                    const Input& input);

} // namespace engine
