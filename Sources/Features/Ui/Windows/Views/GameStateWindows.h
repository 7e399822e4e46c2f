/*
 * Declares the behaviours that link a window to game states or mark it as full screen. Two of them
 * hold a list of states to be set on the object and pass it to the window's entity once that
 * exists. GameStateWindow further keeps a listener entity, which lives until the behaviour is
 * destroyed.
 */
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Ui/UiObjectEntity/IUiObjectEntity.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <vector>

namespace engine {
template <typename T>
class FieldTable;
}

namespace Ostrel {

class Window;

// A window open exactly in its listed game states; it survives changes
// between two of them.
class GameStateWindow : public engine::Cloneable<GameStateWindow, engine::Behaviour>,
                        public IUiPostObjectEntityCreation,
                        public IAnyGameStateListener {
public:
    GameStateWindow() = default;
    // Copies the list and leaves out the window, contexts and listener. A clone that took over the
    // listener would share an entity with its source, and destroying one would cut off the other.
    GameStateWindow(const GameStateWindow& other)
        : Cloneable(other)
        , IUiPostObjectEntityCreation(other)
        , IAnyGameStateListener(other)
        , states(other.states) {}
    GameStateWindow& operator=(const GameStateWindow&) = delete;

    void OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;

    static void DescribeFields(engine::FieldTable<GameStateWindow>& fields);

    // An empty list matches no state, so the window is asked to close whenever it is found open.
    std::vector<GameState> states;

protected:
    // Ends the callbacks before the object goes; the listener entity holds a raw pointer to this
    // behaviour.
    void OnDestroy() override { _listener.Destroy(); }

private:
    // Stays empty when the object has no Window, and state changes are then ignored.
    engine::Ref<Window> _window;
    Contexts* _contexts = nullptr;
    ListenerEntity<MetaEntity> _listener;
};

// A window that state changes between two of its listed states leave open.
class CrossGameStateWindow : public engine::Cloneable<CrossGameStateWindow, engine::Behaviour>,
                             public IUiPostObjectEntityCreation {
public:
    void OnPostEntityCreation(Contexts& contexts, UiObjectEntity& uoe) override;
    static void DescribeFields(engine::FieldTable<CrossGameStateWindow>& fields);

    // A change is survived when the state left and the state entered are both in here.
    std::vector<GameState> states;
};

// Marks a window that covers the whole screen.
class FullScreenWindow : public engine::Cloneable<FullScreenWindow, engine::Behaviour>,
                         public IUiObjectEntity {
public:
    void OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) override {}
};

} // namespace Ostrel
