/*
 * Builds the game's input actions by parsing a text compiled into the program, then looks up the
 * map and its four actions once so that later code uses plain references instead of names. A
 * missing map or action throws during construction, so an existing object has them all.
 */
#include "Input/PlayerInputActions.h"

#include "Engine/Input/InputActionsText.h"

#include <string>

namespace Ostrel {
namespace {

// Inputs overlap: the left mouse button drives both Touch and LeftSidePress, and an arrow key also
// counts as anyKey for Touch. Action names must match the lookups in the constructor.
constexpr std::string_view kText = R"(# The game's input actions (format: Engine/Input/InputActionsText.h).
actions PlayerInputActions

map Player
  action Touch button
    bind mouse/left
    bind touch/press
    bind keyboard/anyKey
  action TouchPosition vector2
    bind touch/position
  action LeftSidePress button
    bind keyboard/leftArrow
    bind mouse/left
  action RightSidePress button
    bind keyboard/rightArrow
    bind mouse/right
)";

engine::InputAction& Require(engine::InputActionMap& map, std::string_view name) {
    engine::InputAction* action = map.FindAction(name);
    if (action == nullptr)
        throw engine::InputActionsError(std::string(PlayerInputActions::kFileName), 0,
                                        "the map Player has no action " + std::string(name));
    return *action;
}

} // namespace

std::string_view PlayerInputActions::Text() {
    return kText;
}

PlayerInputActions::PlayerInputActions(const engine::Input& input)
    : _asset(engine::ParseInputActions(kText, std::string(kFileName), input)) {
    engine::InputActionMap* map = _asset->FindMap("Player");
    if (map == nullptr)
        throw engine::InputActionsError(std::string(kFileName), 0, "expected a map named Player");
    // PlayerActions consists of references, so it can only be made once every lookup has
    // succeeded.
    _player = std::make_unique<PlayerActions>(
        PlayerActions{*map, Require(*map, "Touch"), Require(*map, "TouchPosition"),
                      Require(*map, "LeftSidePress"), Require(*map, "RightSidePress")});
}

} // namespace Ostrel
