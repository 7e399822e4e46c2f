// A world for tests of the user-interface features: one engine instance with
// its tween runner, one entity root, the ui systems and the event groups,
// stepped in the order of a frame.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Ui/Systems/UiSystem.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Window.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Sources/Generated/Events/UiEventSystems.h"
#include "Sources/Generated/Input/InputCleanupSystems.h"

#include <string>

namespace Ostrel::Testing {

class UiWorld {
public:
    static constexpr float kFrame = 0.02f;

    UiWorld() {
        ui.Initialize();
        gameState.SetState(GameState::None);
    }

    // A user-interface element with its bridge, injected by hand.
    engine::GameObject& AddElement(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        if (parent != nullptr)
            object.transform().SetParent(&parent->transform());
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<UiObjectEntity>().Init(contexts);
        return object;
    }

    // A window element with a canvas group.
    Window& AddWindow(const std::string& name) {
        engine::GameObject& object = AddElement(name);
        object.AddComponent<engine::CanvasGroup>();
        return object.AddComponent<Window>();
    }

    static UiEntity* EntityOf(const engine::GameObject& object) {
        auto* uoe = object.GetComponent<UiObjectEntity>();
        return uoe != nullptr ? uoe->entity() : nullptr;
    }

    // The game's fixed step as far as the interface goes, then the
    // per-frame event groups.
    void FixedStep() {
        ui.Execute();
        ui.Cleanup();
        inputCleanup.Execute();
        inputCleanup.Cleanup();
    }
    void DeliverEvents() {
        metaEvents.Execute();
        uiEvents.Execute();
    }
    // One frame: the engine's step (starts, post-creation passes, tweens,
    // late callbacks), with a fixed step and the events before it.
    void Frame(float delta = kFrame) {
        FixedStep();
        DeliverEvents();
        runtime.Step(delta);
    }
    void Frames(int count, float delta = kFrame) {
        for (int i = 0; i < count; ++i)
            Frame(delta);
    }

    // The entity world outlives the engine, whose teardown ends the entities of its objects.
    Contexts contexts;
    engine::Runtime runtime;
    engine::tween::TweenRunner tweens{runtime};
    GameStateService gameState{contexts, runtime.time()};
    UiSystem ui{contexts};
    MetaEventSystems metaEvents{contexts};
    UiEventSystems uiEvents{contexts};
    InputCleanupSystems inputCleanup{contexts};
};

} // namespace Ostrel::Testing
