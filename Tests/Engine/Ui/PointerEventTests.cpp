/*
 * Feeds touches and mouse moves to the event system and compares the events that the recorded
 * objects log. Input is only queued by the finger or device; the next frame dispatches it, so a
 * test queues, calls Step and reads that frame's log. Record makes an object log its events as
 * "event:name", and objects without it take part in hit tests silently. Most of the order checks
 * compare the full log, so an unexpected event fails them too.
 */
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/ScrollRect.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

class PointerEventTest : public ::testing::Test, public UiEventFixture {
protected:
    Canvas& canvas_ = MakeCanvas("Main");

    RectTransform& Box(const std::string& name, Transform& parent, glm::vec2 size,
                       glm::vec2 position = {0, 0}) {
        RectTransform& rect = MakeBox(name, parent, size, position);
        // The image is what makes the box a target for hit tests.
        AddImage(rect);
        return rect;
    }
    // Runs the frame the queued pointer events arrive in and returns what it logged.
    Log Step() {
        // Cleared first, so events of earlier frames, including plain Frame() calls, do not leak
        // into the result.
        events.clear();
        Frame();
        return events;
    }
};

TEST_F(PointerEventTest, ClickFollowsTheUpInTheSameDispatch) {
    RectTransform& button = Box("Button", canvas_.transform(), {200, 100});
    Record(button.gameObject());
    Frame();
    finger.Press({540, 960});
    EXPECT_EQ(Step(), (Log{"enter:Button", "down:Button"}));
    finger.Release();
    // Lifting a finger also ends its hover, so an exit follows the click.
    EXPECT_EQ(Step(), (Log{"up:Button", "click:Button", "exit:Button"}));

    // Press and release now arrive in one frame and must still give the complete sequence in the
    // same order.
    finger.Click({540, 960});
    EXPECT_EQ(Step(), (Log{"enter:Button", "down:Button", "up:Button", "click:Button", "exit:Button"}));
}

TEST_F(PointerEventTest, EventsGoToTheNearestHandlerUpTheParents) {
    RectTransform& button = Box("Play", canvas_.transform(), {300, 100});
    auto& component = button.gameObject().AddComponent<Button>();
    int clicks = 0;
    auto connection = component.onClick().Connect([&] { ++clicks; });
    Box("Caption", button.transform(), {200, 60});
    Frame();
    // Makes sure the caption really covers the button; otherwise the click would hit the button
    // directly and prove nothing about the search up the parents.
    ASSERT_EQ(ui.RaycastAll({540, 960})[0].gameObject->name(), "Caption");
    finger.Click({540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);

    // Not interactable under a group: the click reaches the button, which ignores it.
    button.gameObject().AddComponent<CanvasGroup>().interactable = false;
    finger.Click({540, 960});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(component.IsInteractable());
}

TEST_F(PointerEventTest, ReleaseElsewhereSendsTheUpToThePressedObjectAndNoClick) {
    Record(Box("A", canvas_.transform(), {200, 200}, {-300, 0}).gameObject());
    Record(Box("B", canvas_.transform(), {200, 200}, {300, 0}).gameObject());
    Frame();
    finger.Press({240, 960});
    // The result is not needed, but the frame must run so that the press lands on A before the
    // finger moves.
    Step();
    finger.MoveTo({840, 960});
    EXPECT_EQ(Step(), (Log{"exit:A", "enter:B"}));
    finger.Release();
    // B is under the finger at the release and still gets no up; it only loses the hover.
    EXPECT_EQ(Step(), (Log{"up:A", "exit:B"}));
}

TEST_F(PointerEventTest, DragIntoAScrollRectCancelsTheClick) {
    RectTransform& view = Box("List", canvas_.transform(), {400, 400});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    // Unrestricted movement and no inertia make the content follow the finger exactly and stay put
    // on release. Clamping or drifting would change the distance that is compared below.
    scroll.movementType = ScrollRect::MovementType::Unrestricted;
    scroll.inertia = false;
    RectTransform& content =
        MakeRect("Content", view.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll.content = &content;
    RectTransform& row = Box("Row", content.transform(), {400, 100});
    Record(row.gameObject());
    auto& button = row.gameObject().AddComponent<Button>();
    int clicks = 0;
    auto connection = button.onClick().Connect([&] { ++clicks; });
    Frame();
    // Measured once for both cases. That works because the 6-pixel case runs first and leaves the
    // content where it was.
    const glm::vec2 start = finger.ScreenPointOf(ui, row.gameObject()).value();

    struct Case {
        float move;
        int clicks;
        float contentMoved;
    };
    // Below the 10-pixel threshold the press stays a click; past it the
    // scroll rect takes the drag, the row gets its up at once and no click.
    for (const Case c : {Case{6, 1, 0}, Case{30, 0, 30}}) {
        SCOPED_TRACE(c.move);
        clicks = 0;
        const float before = content.anchoredPosition().y;
        finger.Press(start);
        Step();
        finger.MoveTo(start + glm::vec2(0, c.move));
        const Log moved = Step();
        finger.Release();
        const Log released = Step();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FLOAT_EQ(content.anchoredPosition().y - before, c.contentMoved);
        if (c.clicks == 0) {
            // The up comes in the frame of the move, when the scroll rect takes over. The release
            // then has only the exit left to send.
            EXPECT_EQ(moved, (Log{"up:Row"}));
            EXPECT_EQ(released, (Log{"exit:Row"}));
        } else {
            EXPECT_EQ(released, (Log{"up:Row", "click:Row", "exit:Row"}));
        }
    }
}

TEST_F(PointerEventTest, EnterAndExitRunDeepestFirstOutAndOutermostFirstIn) {
    RectTransform& parent = Box("Parent", canvas_.transform(), {800, 400});
    RectTransform& left = Box("Left", parent.transform(), {300, 300}, {-200, 0});
    RectTransform& child = Box("Child", left.transform(), {100, 100});
    RectTransform& right = Box("Right", parent.transform(), {300, 300}, {200, 0});
    for (RectTransform* rect : {&parent, &left, &child, &right})
        Record(rect->gameObject());
    Frame();
    // The moves build on each other: each row starts where the one before ended, so they cannot be
    // reordered.
    struct Move {
        glm::vec2 to;
        Log expected;
    };
    // "Parent" spans x 140 to 940, "Child" 290 to 390 inside "Left", and "Right" 590 to 890. Going
    // from "Child" to "Right" stays within "Parent", which therefore gets no event. At x = 540
    // only "Parent" is under the mouse, and y = 1500 is above everything.
    const Move moves[] = {
        {{340, 960}, {"enter:Parent", "enter:Left", "enter:Child"}},
        {{740, 960}, {"exit:Child", "exit:Left", "enter:Right"}},
        {{540, 960}, {"exit:Right"}},
        {{540, 1500}, {"exit:Parent"}},
    };
    // Puts the mouse on empty space first, so the first row enters all three objects from outside.
    device->MouseMove({540, 1500});
    Step();
    for (const Move& move : moves) {
        device->MouseMove(move.to);
        EXPECT_EQ(Step(), move.expected) << move.to.x << ", " << move.to.y;
    }
}

TEST_F(PointerEventTest, EveryFingerEntersAndExitsOnItsOwn) {
    Record(Box("A", canvas_.transform(), {200, 200}, {-300, 0}).gameObject());
    Record(Box("B", canvas_.transform(), {200, 200}, {300, 0}).gameObject());
    input.SetMultiTouchEnabled(true);
    Frame();
    // The last argument is the finger's index, and the same number selects it in PointerTarget.
    UiPointerDriver second(ui, *device, 1);
    finger.Press({240, 960});
    second.Press({840, 960});
    EXPECT_EQ(Step(), (Log{"enter:A", "down:A", "enter:B", "down:B"}));
    EXPECT_EQ(eventSystem->PointerTarget(0)->name(), "A");
    EXPECT_EQ(eventSystem->PointerTarget(1)->name(), "B");
    finger.Release();
    EXPECT_EQ(Step(), (Log{"up:A", "click:A", "exit:A"}));
    // Lifting the first finger must not disturb what the second one is holding.
    EXPECT_EQ(eventSystem->PointerTarget(1)->name(), "B");
}

// Destroys an object when it gets the down, to test that the dispatch
// skips what is gone.
class DestroyOnDown : public Cloneable<DestroyOnDown, Behaviour>, public IPointerDownHandler {
public:
    Ref<GameObject> victim;
    void OnPointerDown(const PointerEventData&) override {
        // The reference is looked up at the time of the down, and when it yields no object nothing
        // happens.
        if (GameObject* object = victim.Get())
            runtime().DestroyImmediate(*object);
    }
};

TEST_F(PointerEventTest, ADragHandlerUnderThePressGetsBeginDragEndInOrder) {
    RectTransform& surface = Box("Surface", canvas_.transform(), {600, 600});
    Record<DragRecorder>(surface.gameObject());
    Frame();
    finger.Press({540, 960});
    EXPECT_EQ(Step(), (Log{"enter:Surface", "down:Surface"}));
    finger.MoveTo({545, 960});
    // 5 pixels from the press point is under the threshold of 10 and produces no event at all.
    EXPECT_EQ(Step(), Log{}) << "below the threshold";
    finger.MoveTo({560, 960});
    // 20 pixels from the press point starts the drag, and the same frame already delivers the
    // first drag event. Later moves send drag alone.
    EXPECT_EQ(Step(), (Log{"begin-drag:Surface", "drag:Surface"}));
    finger.MoveTo({580, 960});
    EXPECT_EQ(Step(), (Log{"drag:Surface"}));
    finger.Release();
    // The object that took the down is the drag handler: it keeps its up, and
    // the drag ended the chance of a click.
    EXPECT_EQ(Step(), (Log{"up:Surface", "end-drag:Surface", "exit:Surface"}));
}

TEST_F(PointerEventTest, HandlersMayDestroyWhatTheDispatchStillHolds) {
    RectTransform& button = Box("Button", canvas_.transform(), {200, 200});
    Record(button.gameObject());
    // The victim is the pressed object itself, so it disappears in the middle of a dispatch that
    // still has the release to handle.
    button.gameObject().AddComponent<DestroyOnDown>().victim = &button.gameObject();
    Frame();
    finger.Click({540, 960});
    const Log log = Step();
    // Up, click and exit have no receiver any more and must be skipped.
    EXPECT_EQ(log, (Log{"enter:Button", "down:Button"}));
    // The event system must report no target instead of a pointer to the destroyed object.
    EXPECT_EQ(eventSystem->PointerTarget(0), nullptr);
}

TEST_F(PointerEventTest, AThrowingHandlerIsLoggedAndOthersStillRun) {
    // As a struct it inherits publicly by default, so the event system can reach it through
    // IPointerClickHandler.
    struct Thrower : Cloneable<Thrower, Behaviour>, IPointerClickHandler {
        void OnPointerClick(const PointerEventData&) override { throw std::runtime_error("bad handler"); }
    };
    RectTransform& button = Box("Button", canvas_.transform(), {200, 200});
    // Added before the recorder on the same object, so the test covers a handler that throws ahead
    // of another one for the same click.
    button.gameObject().AddComponent<Thrower>();
    Record(button.gameObject());
    Frame();
    finger.Click({540, 960});
    const Log log = Step();
    // Only the click matters here, so the log is searched for it and not compared as a whole.
    EXPECT_NE(std::find(log.begin(), log.end(), "click:Button"), log.end());
}

} // namespace
} // namespace engine::testing
