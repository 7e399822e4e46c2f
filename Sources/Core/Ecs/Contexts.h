// The root of the entity world: the game, input, meta and ui contexts.
#pragma once

#include "Sources/Generated/Game/GameContext.h"
#include "Sources/Generated/Input/InputContext.h"
#include "Sources/Generated/Meta/MetaContext.h"
#include "Sources/Generated/Ui/UiContext.h"

#include <array>
#include <memory>

namespace ecs {
class ContextBase;
}

class Contexts {
public:
    // Names of the entity indices, each equal to its own name, spelled as the
    // game's design names them.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr const char* Action = "Action";
    static constexpr const char* Collider = "Collider";
    static constexpr const char* EntityId = "EntityId";
    static constexpr const char* SceneObject = "SceneObject";
    static constexpr const char* PanelButton = "PanelButton";
    static constexpr const char* ParentContainer = "ParentContainer";
    static constexpr const char* SmartReference = "SmartReference";
    static constexpr const char* OstrelPanelIndexPrimaryEntityIndex = "OstrelPanelIndexPrimaryEntityIndex";
    static constexpr const char* TouchId = "TouchId";
    static constexpr const char* TouchType = "TouchType";
    static constexpr const char* ZoneList = "ZoneList";
    // NOLINTEND(readability-identifier-naming)

    // The process-wide root, made on the first read (contexts, then indices)
    // and stored only once it is complete.
    static Contexts& sharedInstance();
    // Replaces the root; null makes the next read build a new one. A replaced
    // root is kept alive until the process ends, since systems and views may
    // still refer to its contexts.
    static void sharedInstance(std::unique_ptr<Contexts> root);

    // The live root that holds `context`, or null for a context made outside
    // any root. Lets an entity reach the other contexts of its own world.
    static Contexts* RootOf(const ecs::ContextBase& context) noexcept;

    // Makes game, input, meta and ui in that order, then registers the
    // entity indices.
    Contexts();
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;
    ~Contexts();

    GameContext& game() const noexcept { return *_game; }
    InputContext& input() const noexcept { return *_input; }
    MetaContext& meta() const noexcept { return *_meta; }
    UiContext& ui() const noexcept { return *_ui; }

    // A new array of the four contexts: game, input, meta, ui.
    std::array<ecs::ContextBase*, 4> allContexts() const;

    // Resets every context in the order of allContexts; the first error ends it.
    void Reset();

    // Registers the entity indices on the four contexts; run once by the constructor.
    void InitializeEntityIndices();

private:
    std::unique_ptr<GameContext> _game;
    std::unique_ptr<InputContext> _input;
    std::unique_ptr<MetaContext> _meta;
    std::unique_ptr<UiContext> _ui;
};
