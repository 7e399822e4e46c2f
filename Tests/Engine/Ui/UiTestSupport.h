#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/EventInterfaces.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiModule.h"
#include "Engine/Ui/UiPointerDriver.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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

// A plain image over a rectangle, the usual hit target of these tests.
inline Image& AddImage(RectTransform& rect, glm::vec4 color = glm::vec4(1.0f)) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

// Logs every pointer event it gets as "event:object" (no drags: an object
// with it does not take drags from the objects below).
class EventRecorder : public Cloneable<EventRecorder, Behaviour>,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;

    void OnPointerDown(const PointerEventData&) override { Log("down"); }
    void OnPointerUp(const PointerEventData&) override { Log("up"); }
    void OnPointerClick(const PointerEventData&) override { Log("click"); }
    void OnPointerEnter(const PointerEventData&) override { Log("enter"); }
    void OnPointerExit(const PointerEventData&) override { Log("exit"); }

protected:
    void Log(const char* what) {
        if (log)
            log->push_back(std::string(what) + ":" + name());
    }
};

// Also logs drags.
class DragRecorder : public Cloneable<DragRecorder, EventRecorder>,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData&) override { Log("begin-drag"); }
    void OnDrag(const PointerEventData&) override { Log("drag"); }
    void OnEndDrag(const PointerEventData&) override { Log("end-drag"); }
};

// The fixture with the input module on a scripted device, an event system
// and a finger to drive it.
class UiEventFixture : public UiFixture {
public:
    // Without an event system of its own when the scene under test brings one.
    explicit UiEventFixture(bool withEventSystem = true) {
        if (!withEventSystem)
            return;
        GameObject& object = runtime.CreateGameObject("EventSystem");
        eventSystem = &object.AddComponent<EventSystem>();
        eventSystem->SetInput(&input);
    }

    template <typename Recorder = EventRecorder>
    Recorder& Record(GameObject& object) {
        Recorder& recorder = object.AddComponent<Recorder>();
        recorder.log = &events;
        return recorder;
    }

    std::shared_ptr<VirtualInputDevice> device = std::make_shared<VirtualInputDevice>();
    Input input{runtime, device};
    EventSystem* eventSystem = nullptr;
    UiPointerDriver finger{ui, *device};
    std::vector<std::string> events;
};

} // namespace engine::testing
