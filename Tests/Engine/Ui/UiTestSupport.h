#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiModule.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine::testing {

// Screen-space bounds of a rectangle, rounded to 0.01 so that tables of
// hand-computed corners compare exactly.
inline Rect ScreenBounds(const RectTransform& rect) {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        low = glm::min(low, glm::vec2(corner));
        high = glm::max(high, glm::vec2(corner));
    }
    auto round = [](float v) { return std::round(v * 100.0f) / 100.0f + 0.0f; };
    return {round(low.x), round(low.y), round(high.x - low.x), round(high.y - low.y)};
}

// True when every edge is within 0.02 of the expectation (hand-computed
// thirds do not round the same way at every scale).
inline bool Near(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) <= 0.02f && std::fabs(a.y - b.y) <= 0.02f &&
           std::fabs(a.width - b.width) <= 0.02f && std::fabs(a.height - b.height) <= 0.02f;
}

inline std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + "]";
}

// An engine with its user-interface module on a screen the test sets, and
// helpers that build canvases and rectangles the way scene data does.
class UiFixture {
public:
    UiFixture() {
        ui.SetScreenSource([this] { return screen; });
    }

    // An overlay canvas with a raycaster; with a reference resolution it
    // scales with the screen, matching width and height by `match`.
    Canvas& MakeCanvas(const std::string& name, glm::vec2 reference = {0.0f, 0.0f}, float match = 0.5f,
                       int sortingOrder = 0) {
        GameObject& object = runtime.CreateGameObject(name);
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        if (reference.x > 0.0f) {
            auto& scaler = object.AddComponent<CanvasScaler>();
            scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
            scaler.referenceResolution = reference;
            scaler.matchWidthOrHeight = match;
        }
        object.AddComponent<GraphicRaycaster>();
        return canvas;
    }

    RectTransform& MakeRect(const std::string& name, Transform& parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
                            glm::vec2 sizeDelta) {
        GameObject& object = runtime.CreateGameObject(name);
        object.transform().SetParent(&parent, false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(sizeDelta);
        rect.SetAnchoredPosition(anchoredPosition);
        return rect;
    }

    // A centred rectangle of a fixed size.
    RectTransform& MakeBox(const std::string& name, Transform& parent, glm::vec2 size,
                           glm::vec2 anchoredPosition = {0.0f, 0.0f}) {
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, anchoredPosition, size);
    }

    void Frame() { runtime.Step(1.0f / 60.0f); }

    Runtime runtime;
    UiModule& ui = UiModule::Of(runtime);
    glm::vec2 screen{1080.0f, 1920.0f};
};

} // namespace engine::testing
