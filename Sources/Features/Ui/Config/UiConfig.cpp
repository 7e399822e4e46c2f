/*
 * Holds the logic behind the user-interface settings: the tables that bind data keys to members,
 * the identity test for game-state canvases, and the two conversion factors between screen pixels
 * and canvas units. The factors are reciprocal while the screen and canvas sizes are positive,
 * because both choose the axis by the same rule. A change to that rule in one has to be made in
 * the other.
 */
#include "Sources/Features/Ui/Config/UiConfig.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Device/Screen.h"
#include "Sources/Features/SmartReferences/SmartReference.h"

namespace Ostrel {

bool GameStateUiCanvasReferences::IsGameStateUiCanvasReference(
    const std::shared_ptr<SmartReference>& reference) const {
    // Two null shared pointers compare equal, so without this check a null reference would match
    // any of the five fields that is left unset.
    if (!reference)
        return false;
    return reference == titleScreenRef || reference == mainMenuRef || reference == preGameplayRef ||
           reference == gameplayRef || reference == gameOverRef;
}

void GameStateUiCanvasReferences::DescribeFields(engine::FieldTable<GameStateUiCanvasReferences>& fields) {
    fields.Add("titleScreenRef", &GameStateUiCanvasReferences::titleScreenRef);
    fields.Add("mainMenuRef", &GameStateUiCanvasReferences::mainMenuRef);
    fields.Add("preGameplayRef", &GameStateUiCanvasReferences::preGameplayRef);
    fields.Add("gameplayRef", &GameStateUiCanvasReferences::gameplayRef);
    fields.Add("gameOverRef", &GameStateUiCanvasReferences::gameOverRef);
}

void PanelReferences::DescribeFields(engine::FieldTable<PanelReferences>& fields) {
    // The default panel is a reference of its own, not an index into the three below.
    fields.Add("defaultPanel", &PanelReferences::defaultPanel,
               "The panel made current on entering the main menu");
    fields.Add("leftPanel", &PanelReferences::leftPanel);
    fields.Add("mainPanel", &PanelReferences::mainPanel);
    fields.Add("rightPanel", &PanelReferences::rightPanel);
}

void WindowReferences::DescribeFields(engine::FieldTable<WindowReferences>& fields) {
    fields.Add("fullScreenWindowCloseButtonRef", &WindowReferences::fullScreenWindowCloseButtonRef);
    fields.Add("pauseWindow", &WindowReferences::pauseWindow);
}

// With the default canvas of 800 by 600, a 1600 by 900 screen gives 800 / 1600 = 0.5, and a 900 by
// 1600 screen gives 600 / 1600 = 0.375.
float UiConfig::ScreenToCanvas(const engine::Screen& screen) const {
    if (screen.width() <= 0 || screen.height() <= 0)
        return 1.0f;
    if (screen.width() > screen.height())
        return mainCanvasSize.x / static_cast<float>(screen.width());
    return mainCanvasSize.y / static_cast<float>(screen.height());
}

float UiConfig::CanvasToScreen(const engine::Screen& screen) const {
    // The canvas size is checked as well because it is the divisor here. With 800 by 600, a 1600
    // by 900 screen gives 1600 / 800 = 2.
    if (screen.width() <= 0 || screen.height() <= 0 || mainCanvasSize.x <= 0.0f || mainCanvasSize.y <= 0.0f)
        return 1.0f;
    if (screen.width() > screen.height())
        return static_cast<float>(screen.width()) / mainCanvasSize.x;
    return static_cast<float>(screen.height()) / mainCanvasSize.y;
}

void UiConfig::DescribeFields(engine::FieldTable<UiConfig>& fields) {
    fields.Add("mainCanvasSize", &UiConfig::mainCanvasSize, "Reference size of the main canvas");
    fields.Add("useMainMenuPanels", &UiConfig::useMainMenuPanels);
    fields.Add("panelBaseHeight", &UiConfig::panelBaseHeight, "Canvas height of a panel");
    fields.Add("panelBaseWidth", &UiConfig::panelBaseWidth, "Reference screen width of the swipe");
    fields.Add("panelMargin", &UiConfig::panelMargin, "Extra gap on each side of a panel");
    fields.Add("gameStateCanvases", &UiConfig::gameStateCanvases,
               "Smart references of the per-state canvases");
    fields.Add("panels", &UiConfig::panels, "Smart references of the main-menu panels");
    fields.Add("windows", &UiConfig::windows, "Smart references of special windows");
    fields.Add("panelCameraCullingTreshold", &UiConfig::panelCameraCullingTreshold,
               "Visibility margin of panels, in panel units");
    fields.Add("errorTextColor", &UiConfig::errorTextColor);
    fields.Add("deceleration", &UiConfig::deceleration, "Swipe inertia decay per frame");
    // The default of -0.005 makes 200 pixels of drag at the reference width -1 panel unit, so the
    // sign is opposite to the drag.
    fields.Add("dragScale", &UiConfig::dragScale, "Panel units per pixel of drag at the reference width");
    fields.Add("dragThreshold", &UiConfig::dragThreshold, "Pixels before a drag counts");
    fields.Add("panelScrollLerpSpeed", &UiConfig::panelScrollLerpSpeed);
    // The predicate accepts 1 and up and turns down 0 and negative counts. The text beside it
    // words the same condition, so change both together.
    fields.AddChecked(
        "panelCount", &UiConfig::panelCount, [](int value) { return value >= 1; },
        "a panel count of 1 or more");
    fields.Add("panelOvershootPercentage", &UiConfig::panelOvershootPercentage);
    fields.Add("panelSwipeOffset", &UiConfig::panelSwipeOffset);
}

} // namespace Ostrel
