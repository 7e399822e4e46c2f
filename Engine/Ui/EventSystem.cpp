/*
 * Turns raw mouse and touch input into pointer events on user interface objects. Once per frame
 * Process replays the recorded presses and releases, then moves held pointers, then updates mouse
 * hover and scrolling. Each pointer keeps its own record of what it hovers, pressed and drags, and
 * Press, Move, Release and Hover carry that record from one event to the next. Handlers run in the
 * middle of these steps and may change the scene, so objects are held through Ref and read again.
 */
#include "Engine/Ui/EventSystem.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/EventInterfaces.h"
#include "Engine/Ui/Internal/EventDispatch.h"
#include "Engine/Ui/UiModule.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

using detail::Execute;
using detail::ExecuteHierarchy;
using detail::FindHandlerObject;

namespace {
// Callers pass a non-null object; a null one would match any entry whose object is gone.
bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
    return std::any_of(chain.begin(), chain.end(),
                       [&](const Ref<GameObject>& entry) { return entry.Get() == object; });
}
} // namespace

void EventSystem::DescribeFields(FieldTable<EventSystem>& fields) {
    fields.Add("dragThreshold", &EventSystem::dragThreshold, "Pixels a pointer moves before a drag begins");
}

EventSystem* EventSystem::current(Runtime& runtime) {
    return UiModule::Of(runtime).currentEventSystem();
}

void EventSystem::Inject(InjectContext& context) {
    // Without an Input the current one is kept, and Process does nothing until one is set.
    if (const Input* input = context.TryResolve<Input>())
        SetInput(input);
}

void EventSystem::OnEnable() {
    module_ = &UiModule::Of(runtime());
    module_->Register(*this);
    hook_ = runtime().AddTicker(FramePhase::Input, *this, [this] { Process(); });
}

void EventSystem::OnDisable() {
    // The ticker goes first so Process cannot run on cleared state. Held and hovered objects get
    // no up, exit or end-drag events.
    hook_.Disconnect();
    pointers_.clear();
    if (module_)
        module_->Unregister(*this);
}

GameObject* EventSystem::PointerTarget(int pointerId) const {
    for (const Pointer& pointer : pointers_) {
        if (pointer.id == pointerId)
            return pointer.target.Get();
    }
    return nullptr;
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) {
    UiModule::Of(runtime()).RaycastAll(screenPoint, results);
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& pointer : pointers_) {
        if (pointer.id == id)
            return pointer;
    }
    Pointer& pointer = pointers_.emplace_back();
    pointer.id = id;
    pointer.data.pointerId = id;
    // Mouse ids count down from -1, so -1 gives button value 0 and -2 gives 1. Fingers, with ids
    // from 0 up, act as the left button.
    pointer.data.button = id < 0 ? static_cast<MouseButton>(-1 - id) : MouseButton::Left;
    return pointer;
}

void EventSystem::ForgetPointer(int id) {
    std::erase_if(pointers_, [id](const Pointer& pointer) { return pointer.id == id; });
}

GameObject* EventSystem::TopHit(glm::vec2 position) {
    // Fills a member buffer that the next call reuses, and takes the first result as the topmost.
    module_->RaycastAll(position, hits_);
    return hits_.empty() ? nullptr : hits_.front().gameObject.Get();
}

void EventSystem::Process() {
    // Of several enabled event systems only the module's current one handles input, so no event is
    // sent twice.
    if (!input_ || !module_ || !isActiveAndEnabled() || module_->currentEventSystem() != this)
        return;
    const Input& input = *input_;
    const glm::vec2 mouse = input.mousePosition();
    // Latches on the first sign of a mouse: a position off the origin, a scroll or a button
    // change. Until then a touch-only device would hover whatever lies at (0, 0).
    if (!mouseSeen_)
        mouseSeen_ = mouse != glm::vec2(0.0f) || input.mouseScrollDelta() != glm::vec2(0.0f) ||
                     std::any_of(input.pointerChanges().begin(), input.pointerChanges().end(),
                                 [](const PointerChange& change) { return change.pointerId < 0; });

    // Changes are replayed in order, so a press and release within one frame still make a click.
    for (const PointerChange& change : input.pointerChanges()) {
        if (change.down) {
            Press(PointerFor(change.pointerId), change.position);
            continue;
        }
        Pointer& pointer = PointerFor(change.pointerId);
        if (pointer.pressed)
            Release(pointer, change.position);
        // A finger's record ends with its touch, while a mouse button's stays and carries its last
        // click to the next press.
        if (change.pointerId >= 0)
            ForgetPointer(change.pointerId);
    }
    for (const Touch& touch : input.touches()) {
        // Began and ended touches are left to the pointer changes above.
        if (touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Stationary)
            continue;
        for (Pointer& pointer : pointers_) {
            if (pointer.id == touch.fingerId && pointer.pressed)
                Move(pointer, touch.position);
        }
    }
    if (!mouseSeen_)
        return;
    for (Pointer& pointer : pointers_) {
        if (pointer.id < 0 && pointer.pressed)
            Move(pointer, mouse);
    }
    // Runs even when the mouse is still, so objects that move or appear under it get their enter
    // and exit events.
    Hover(PointerFor(MousePointerId(MouseButton::Left)), TopHit(mouse));
    if (input.mouseScrollDelta() != glm::vec2(0.0f)) {
        PointerEventData data;
        data.pointerId = MousePointerId(MouseButton::Left);
        data.position = mouse;
        data.scrollDelta = input.mouseScrollDelta();
        ExecuteHierarchy<IScrollHandler>(TopHit(mouse),
                                         [&](IScrollHandler& handler) { handler.OnScroll(data); });
    }
}

void EventSystem::Press(Pointer& pointer, glm::vec2 position) {
    PointerEventData& data = pointer.data;
    data.position = position;
    data.pressPosition = position;
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    pointer.pressed = true;
    pointer.dragging = false;
    pointer.eligibleForClick = true;
    const Ref<GameObject> hit = TopHit(position);
    // Fingers and the left button hover; the other buttons share its hover.
    if (pointer.id >= MousePointerId(MouseButton::Left))
        Hover(pointer, hit.Get());
    const double now = runtime().time().unscaledTime();
    GameObject* target = FindHandlerObject<IPointerDownHandler>(hit.Get());
    // An object that handles only clicks is still recorded as pressed, or Release could not match
    // it for the click.
    if (!target)
        target = FindHandlerObject<IPointerClickHandler>(hit.Get());
    // The time runs from the last click, made on release, to this press. A second press on the
    // same target within the limit counts 2; a later one, or one on another target, starts again
    // at 1.
    data.clickCount =
        (target && pointer.lastClickTarget.Get() == target && now - pointer.lastClickTime < kMultiClickTime)
            ? data.clickCount + 1
            : 1;
    pointer.pressTarget = target;
    pointer.dragTarget = FindHandlerObject<IDragHandler>(hit.Get());
    Execute<IPointerDownHandler>(target, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void EventSystem::Move(Pointer& pointer, glm::vec2 position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    if (pointer.id >= 0)
        Hover(pointer, TopHit(position));
    if (!pointer.pressed)
        return;
    GameObject* drag = pointer.dragTarget.Get();
    if (!drag)
        return;
    bool began = false;
    if (!pointer.dragging) {
        // Measured from the press position, not the last move, so slow movement adds up to the
        // threshold.
        if (glm::distance(position, data.pressPosition) < dragThreshold)
            return;
        pointer.dragging = true;
        pointer.eligibleForClick = false;
        data.dragging = true;
        began = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        GameObject* press = pointer.pressTarget.Get();
        // A pressed object that is not the one dragged, such as a button in a scrolling list, gets
        // its up event now. Clearing it keeps Release from sending a second one.
        if (press && press != pointer.dragTarget.Get()) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            pointer.pressTarget.Reset();
        }
    }
    // A threshold of 0 can begin a drag with no movement; the first drag event is then still sent
    // after the begin event.
    if (began || data.delta != glm::vec2(0.0f))
        Execute<IDragHandler>(pointer.dragTarget.Get(), [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, glm::vec2 position) {
    // Movement in the release frame is applied first, so a fast flick can still begin a drag and
    // lose its click.
    if (position != pointer.data.position)
        Move(pointer, position);
    PointerEventData& data = pointer.data;
    const Ref<GameObject> hit = TopHit(position);
    Execute<IPointerUpHandler>(pointer.pressTarget.Get(),
                               [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // Read again because the up handler may have destroyed the object.
    GameObject* press = pointer.pressTarget.Get();
    // A click needs the same object under the pointer at press and release, and no drag in
    // between.
    if (press && pointer.eligibleForClick && press == FindHandlerObject<IPointerClickHandler>(hit.Get())) {
        data.clickTime = static_cast<float>(runtime().time().unscaledTime());
        pointer.lastClickTarget = press;
        pointer.lastClickTime = runtime().time().unscaledTime();
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    }
    if (pointer.dragging)
        Execute<IEndDragHandler>(pointer.dragTarget.Get(),
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    pointer.pressed = false;
    pointer.dragging = false;
    data.dragging = false;
    pointer.pressTarget.Reset();
    pointer.dragTarget.Reset();
    // A lifted finger hovers nothing, so the objects under it get their exit events.
    if (pointer.id >= 0)
        Hover(pointer, nullptr);
}

void EventSystem::Hover(Pointer& pointer, GameObject* target) {
    // The second test catches a hovered target that has been destroyed: it reads as null while the
    // chain is not empty, and its surviving ancestors still need exit events.
    if (pointer.target.Get() == target && (target != nullptr) == !pointer.hovered.empty())
        return;
    std::vector<Ref<GameObject>> chain;
    for (GameObject* object = target; object; object = object->parent())
        chain.emplace_back(object);
    const std::vector<Ref<GameObject>> previous = std::move(pointer.hovered);
    pointer.hovered = chain;
    pointer.target = target;
    // The new state is stored and the data copied before any handler runs, so the loops below no
    // longer touch the pointer.
    const PointerEventData data = pointer.data;
    for (const Ref<GameObject>& old : previous) {
        if (GameObject* object = old.Get(); object && !Contains(chain, object))
            Execute<IPointerExitHandler>(object,
                                         [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    }
    // Exits ran from the innermost object outwards; enters run from the root inwards. Moving
    // between two children of one panel sends the panel neither, as it is in both chains.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (GameObject* object = it->Get(); object && !Contains(previous, object))
            Execute<IPointerEnterHandler>(
                object, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
    }
}

} // namespace engine
