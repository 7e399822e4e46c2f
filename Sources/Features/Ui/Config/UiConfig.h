#pragma once

#include "Engine/Assets/Fields.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace engine {
class Screen;
}

namespace Ostrel {

class SmartReference;

// The smart references of the per-game-state canvases.
struct GameStateUiCanvasReferences {
    std::shared_ptr<SmartReference> titleScreenRef;
    std::shared_ptr<SmartReference> mainMenuRef;
    std::shared_ptr<SmartReference> preGameplayRef;
    std::shared_ptr<SmartReference> gameplayRef;
    std::shared_ptr<SmartReference> gameOverRef;

    // True when the reference is one of the five (by identity); a null one never is.
    bool IsGameStateUiCanvasReference(const std::shared_ptr<SmartReference>& reference) const;

    static void DescribeFields(engine::FieldTable<GameStateUiCanvasReferences>& fields);
};

struct PanelReferences {
    std::shared_ptr<SmartReference> defaultPanel;
    std::shared_ptr<SmartReference> leftPanel;
    std::shared_ptr<SmartReference> mainPanel;
    std::shared_ptr<SmartReference> rightPanel;

    static void DescribeFields(engine::FieldTable<PanelReferences>& fields);
};

struct WindowReferences {
    std::shared_ptr<SmartReference> fullScreenWindowCloseButtonRef;
    std::shared_ptr<SmartReference> pauseWindow;

    static void DescribeFields(engine::FieldTable<WindowReferences>& fields);
};

// The user interface's settings: the main canvas's reference size and the
// main-menu panels and their swipe.
struct UiConfig : engine::Asset {
    glm::vec2 mainCanvasSize{800.0f, 600.0f};
    bool useMainMenuPanels = true;
    float panelBaseHeight = 1920.0f;
    float panelBaseWidth = 1080.0f;
    float panelMargin = 300.0f;
    GameStateUiCanvasReferences gameStateCanvases;
    PanelReferences panels;
    WindowReferences windows;
    float panelCameraCullingTreshold = 0.05f; // NOLINT(readability-identifier-naming): the data's spelling
    glm::vec4 errorTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    float deceleration = 0.2f;
    float dragScale = -0.005f;
    float dragThreshold = 20.0f;
    float panelScrollLerpSpeed = 0.1f;
    int panelCount = 3;
    float panelOvershootPercentage = 0.33f;
    float panelSwipeOffset = 0.33f;

    // Canvas units per screen pixel: by the width in landscape, else (a
    // square screen too) by the height. A screen of unknown size gives 1.
    float ScreenToCanvas(const engine::Screen& screen) const;
    // Screen pixels per canvas unit; 1 for a screen of unknown size.
    float CanvasToScreen(const engine::Screen& screen) const;

    static void DescribeFields(engine::FieldTable<UiConfig>& fields);
};

} // namespace Ostrel
