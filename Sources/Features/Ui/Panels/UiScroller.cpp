/*
 * Turns presses, releases, wheel steps and the per-frame pointer position into calls on one
 * Scroller, which is made on first use. Init supplies the clock and the position sources, and
 * until then Tick does nothing. Each pointer position passes through Normalized before it reaches
 * the scroller, so presses, moves and the drag threshold share one unit. Settings changed after
 * the scroller is made reach it through ApplySettings.
 */
#include "Sources/Features/Ui/Panels/UiScroller.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Input/Input.h"

namespace Ostrel {

void UiScroller::DescribeFields(engine::FieldTable<UiScroller>& fields) {
    fields.Add("editorWSADspeed", &UiScroller::editorWSADspeed, "Not read by the game");
    fields.Add("deceleration", &UiScroller::deceleration, "Share of the release velocity lost per frame");
    fields.Add("dragScale", &UiScroller::dragScale, "Scroll units per unit of pointer movement");
    fields.Add("scrollDistance", &UiScroller::scrollDistance, "Distance per wheel unit");
    fields.Add("useNormalizedScreenValues", &UiScroller::useNormalizedScreenValues,
               "Feed pointer positions as fractions of the screen");
}

void UiScroller::Inject(engine::InjectContext& context) {
    const engine::Input* input = &context.Resolve<engine::Input>();
    const engine::Screen* screen = context.TryResolve<engine::Screen>();
    // The lambdas hold plain pointers, so input and screen must outlive their use here. Without a
    // screen the size is 1 by 1, and dividing by it leaves positions unchanged.
    Init(
        runtime().time(), [input] { return input->primaryPointerPosition(); },
        [screen] {
            return screen != nullptr
                       ? glm::vec2(static_cast<float>(screen->width()), static_cast<float>(screen->height()))
                       : glm::vec2(1.0f);
        });
}

void UiScroller::Init(const engine::Time& time, std::function<glm::vec2()> pointerPosition,
                      std::function<glm::vec2()> screenSize) {
    _time = &time;
    _pointer = std::move(pointerPosition);
    _screenSize = std::move(screenSize);
    scroller().SetClock(time);
}

// May run before Init: the scroller then starts without a clock and Init hands it one.
Scroller& UiScroller::scroller() {
    if (!_scroller) {
        _scroller = std::make_unique<Scroller>(glm::vec2(1.0f), deceleration, dragScale, Threshold());
        if (_time != nullptr)
            _scroller->SetClock(*_time);
    }
    return *_scroller;
}

// A scroller made earlier, for instance by Init, still has the threshold of that moment.
void UiScroller::Awake() {
    scroller().dragThreshold = Threshold();
}

void UiScroller::ApplySettings() {
    Scroller& model = scroller();
    model.deceleration = deceleration;
    model.dragScale = dragScale;
    model.dragThreshold = Threshold();
}

glm::vec2 UiScroller::Normalized(glm::vec2 position) const {
    if (!useNormalizedScreenValues || !_screenSize)
        return position;
    // On a 1920 by 1080 screen (960, 270) becomes (0.5, 0.25). An axis of size zero stays
    // undivided.
    const glm::vec2 size = _screenSize();
    return {size.x != 0.0f ? position.x / size.x : position.x,
            size.y != 0.0f ? position.y / size.y : position.y};
}

void UiScroller::Tick() {
    if (_pointer)
        scroller().Update(Normalized(_pointer()));
}

void UiScroller::OnPointerDown(const engine::PointerEventData& eventData) {
    scroller().OnPointerDown(Normalized(eventData.position));
}

void UiScroller::OnPointerUp(const engine::PointerEventData& eventData) {
    scroller().OnPointerUp(Normalized(eventData.position));
}

// The wheel moves the position directly, without dragScale: a delta of (0, -1) with scrollDistance
// 3 adds (0, -3).
void UiScroller::OnScroll(const engine::PointerEventData& eventData) {
    Scroller& model = scroller();
    model.SetPosition(model.Position() + eventData.scrollDelta * scrollDistance);
}

void UiScroller::Scroll(float value) {
    Scroller& model = scroller();
    model.SetPosition(model.Position() + glm::vec2(0.0f, value));
}

} // namespace Ostrel
