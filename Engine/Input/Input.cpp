/*
 * Turns a device's queued events into one settled state per frame. The ticker calls ApplyFrame,
 * which clears last frame's edges, polls the device, applies the events in order and then derives
 * the combined buttons. Touches, keys and mouse buttons change as each event is applied, while the
 * primary touch, the primary pointer and the release of the any-key button wait for EndFrame,
 * because they depend on several sources at once.
 */
#include "Engine/Input/Input.h"

#include "Engine/Core/Runtime.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kReservedTouches = 16;
constexpr std::size_t kReservedEvents = 64;

// A lifted finger stays in touches_ until the next BeginFrame so that its end can be read; this
// test keeps it from counting as down meanwhile.
bool IsLive(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

} // namespace

Input::Input(Runtime& runtime, std::shared_ptr<IInputDevice> device)
    : runtime_(runtime) {
    SetDevice(std::move(device));
    events_.reserve(kReservedEvents);
    touches_.reserve(kReservedTouches);
    startPositions_.reserve(kReservedTouches);
    ignoredFingers_.reserve(kReservedTouches);
    pointerChanges_.reserve(kReservedEvents);
    hook_ = runtime_.AddTicker(FramePhase::Input, [this] { ApplyFrame(); });
}

void Input::SetDevice(std::shared_ptr<IInputDevice> device) {
    // Null is replaced here so that device_ can be dereferenced without a check.
    device_ = device ? std::move(device) : std::make_shared<NullInputDevice>();
}

const ButtonState& Input::mouseButton(MouseButton button) const {
    return mouseButtons_.at(static_cast<std::size_t>(button));
}

const ButtonState& Input::key(Key k) const {
    return keys_.at(static_cast<std::size_t>(k));
}

glm::vec2 Input::primaryTouchPosition() const {
    // A finger that lifted this frame still counts, so the position of a tap's end can be read in
    // the frame it is reported.
    return touches_.empty() ? mousePosition_ : touches_.front().position;
}

glm::vec2 Input::primaryPointerPosition() const {
    // A finger wins over the mouse: a touch screen moves no mouse.
    return primaryTouchPosition();
}

void Input::ApplyFrame() {
    frame_ = runtime_.time().frameCount();
    BeginFrame();
    events_.clear();
    device_->Poll(events_);
    for (const InputEvent& event : events_)
        Apply(event);
    events_.clear();
    EndFrame();
}

void Input::BeginFrame() {
    // Fingers reported as lifted last frame are gone now; the others stand still until moved.
    std::erase_if(touches_, [](const Touch& touch) { return !IsLive(touch); });
    // Rebuilt after the lifted fingers are erased, so that startPositions_[i] belongs to
    // touches_[i]. ApplyTouchDown keeps the two in step by appending to both.
    startPositions_.clear();
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
        startPositions_.push_back(touch.position);
    }
    pointerChanges_.clear();
    scrollDelta_ = {};
    touchBegan_ = false;
    for (ButtonState& button : mouseButtons_)
        button.BeginFrame();
    for (ButtonState& k : keys_)
        k.BeginFrame();
    anyKey_.BeginFrame();
    primaryTouch_.BeginFrame();
    primaryPointer_.BeginFrame();
}

void Input::Apply(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::TouchDown:
        ApplyTouchDown(event.id, event.value);
        return;
    case InputEventType::TouchMove:
        ApplyTouchMove(event.id, event.value);
        return;
    case InputEventType::TouchUp:
        ApplyTouchUp(event.id);
        return;
    case InputEventType::MouseMove:
        mousePosition_ = event.value;
        return;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp: {
        if (event.id < 0 || event.id >= kMouseButtonCount)
            return; // not a button this module knows
        ButtonState& button = mouseButtons_[static_cast<std::size_t>(event.id)];
        const bool down = event.type == InputEventType::MouseDown;
        // Press and Release would ignore the repeat by themselves, but a second entry would still
        // reach pointerChanges_.
        if (down == button.held)
            return; // a repeated report changes nothing
        down ? button.Press() : button.Release();
        // Takes the position as of this event: moves earlier in the queue count, later ones don't.
        pointerChanges_.push_back({MousePointerId(static_cast<MouseButton>(event.id)), down, mousePosition_});
        return;
    }
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
        // Id 0 is refused along with negative ids, so the first slot of keys_ stays idle.
        if (event.id <= 0 || event.id >= kKeyCount)
            return;
        ButtonState& k = keys_[static_cast<std::size_t>(event.id)];
        if (event.type == InputEventType::KeyDown) {
            k.Press();
            // Does nothing while another key already holds it. The release is left to EndFrame,
            // which can see whether other keys are still down.
            anyKey_.Press();
        } else {
            k.Release();
        }
        return;
    }
    case InputEventType::Scroll:
        scrollDelta_ += event.value;
        return;
    }
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId)
            return &touch;
    }
    return nullptr;
}

bool Input::IsIgnored(int fingerId) const {
    return std::find(ignoredFingers_.begin(), ignoredFingers_.end(), fingerId) != ignoredFingers_.end();
}

bool Input::AnyLiveTouch() const {
    return std::any_of(touches_.begin(), touches_.end(), IsLive);
}

void Input::ApplyTouchDown(int fingerId, glm::vec2 position) {
    if (fingerId < 0 || IsIgnored(fingerId))
        return;
    Touch* touch = FindTouch(fingerId);
    if (touch != nullptr && IsLive(*touch))
        return; // already down
    if (!multiTouchEnabled_ && AnyLiveTouch()) {
        // Remembered so that its later moves and its lift are dropped too, even if the first
        // finger has gone by then.
        ignoredFingers_.push_back(fingerId);
        return;
    }
    if (touch != nullptr) {
        // Lifted and put down again within one frame: the same finger begins anew.
        touch->position = position;
        touch->deltaPosition = {};
        touch->phase = TouchPhase::Began;
    } else {
        touches_.push_back({fingerId, position, {}, TouchPhase::Began});
        startPositions_.push_back(position);
    }
    touchBegan_ = true;
    pointerChanges_.push_back({fingerId, true, position});
}

void Input::ApplyTouchMove(int fingerId, glm::vec2 position) {
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr || !IsLive(*touch))
        return;
    const auto index = static_cast<std::size_t>(touch - touches_.data());
    touch->position = position;
    // Measured from the frame's start, not from the previous event: a finger starting at x 10 that
    // moves to 12 and then 15 has a delta of 5, not 3.
    touch->deltaPosition = position - startPositions_[index];
    if (touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
}

void Input::ApplyTouchUp(int fingerId) {
    // The lift ends the ignoring without a pointer change, since no press was reported either.
    if (IsIgnored(fingerId)) {
        std::erase(ignoredFingers_, fingerId);
        return;
    }
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr || !IsLive(*touch))
        return;
    touch->phase = TouchPhase::Ended;
    pointerChanges_.push_back({fingerId, false, touch->position});
}

void Input::EndFrame() {
    // Pressing before releasing lets a tap that starts and ends within one frame set both down and
    // up. In the other order the button would stay held with no finger on the screen.
    if (touchBegan_)
        primaryTouch_.Press();
    if (!AnyLiveTouch())
        primaryTouch_.Release();

    bool anyKeyHeld = false;
    for (const ButtonState& k : keys_)
        anyKeyHeld = anyKeyHeld || k.held;
    // With two keys down, releasing one leaves this held; it goes up with the last.
    if (!anyKeyHeld)
        anyKey_.Release();

    const ButtonState& left = mouseButton(MouseButton::Left);
    // Tests down rather than held, so a click shorter than a frame still registers. It must follow
    // the primaryTouch_ update above, whose result it reads.
    if (left.down || primaryTouch_.down)
        primaryPointer_.Press();
    if (!left.held && !primaryTouch_.held)
        primaryPointer_.Release();
}

} // namespace engine
