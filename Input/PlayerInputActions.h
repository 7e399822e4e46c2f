#pragma once

#include "Engine/Input/InputActions.h"

#include <memory>
#include <string_view>

namespace engine {
class Input;
}

namespace Ostrel {

// Callbacks of the "Player" map; nothing in the game implements them.
class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;
    virtual void OnTouch(engine::InputAction& action) = 0;
    virtual void OnTouchPosition(engine::InputAction& action) = 0;
    virtual void OnLeftSidePress(engine::InputAction& action) = 0;
    virtual void OnRightSidePress(engine::InputAction& action) = 0;
};

// The game's input actions, read from the action text built into the program:
// the asset "PlayerInputActions" with one map, "Player", of four actions:
// Touch (any press: mouse, finger or key), TouchPosition (the primary
// finger's position), LeftSidePress and RightSidePress (the arrow keys and
// the mouse buttons of each side).
class PlayerInputActions {
public:
    static constexpr std::string_view kFileName = "PlayerInputActions.actions";

    // The map with its four actions.
    struct PlayerActions {
        engine::InputActionMap& map;
        // The actions keep the names the game's design gives them.
        // NOLINTBEGIN(readability-identifier-naming)
        engine::InputAction& Touch;
        engine::InputAction& TouchPosition;
        engine::InputAction& LeftSidePress;
        engine::InputAction& RightSidePress;
        // NOLINTEND(readability-identifier-naming)

        void Enable() { map.Enable(); }
        void Disable() { map.Disable(); }
        bool enabled() const { return map.enabled(); }
    };

    explicit PlayerInputActions(const engine::Input& input);
    PlayerInputActions(const PlayerInputActions&) = delete;
    PlayerInputActions& operator=(const PlayerInputActions&) = delete;

    // The built-in action text.
    static std::string_view Text();

    engine::InputActionAsset& asset() { return *_asset; }
    PlayerActions& Player() { return *_player; }

    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }
    bool enabled() const { return _asset->enabled(); }
    engine::InputAction* FindAction(std::string_view nameOrPath) const {
        return _asset->FindAction(nameOrPath);
    }

private:
    std::unique_ptr<engine::InputActionAsset> _asset;
    std::unique_ptr<PlayerActions> _player;
};

} // namespace Ostrel
