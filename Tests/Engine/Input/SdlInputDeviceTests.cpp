/*
 * Feeds hand-built SDL events to the input device and checks the engine events that polling
 * returns. Feed() translates and queues, Poll() drains the queue, so a test can feed several
 * events and then read them as one batch. The cases cover the conversion of mouse and finger
 * positions to drawable pixels with y pointing up, the numbering of fingers, the mapping of
 * buttons and keys, and the events that must leave no trace. The device keeps its finger table
 * between polls, and each test starts with a fresh device.
 */
#include "Engine/Input/SdlInputDevice.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <vector>

namespace engine {
namespace {

class SdlInputDeviceTest : public ::testing::Test {
protected:
    // The drawable is twice the window in both directions, so a position that was not scaled from
    // window units to pixels fails the tests.
    void SetUp() override { device_.SetWindowSize({540, 960}, {1080, 1920}); }

    // Starts from an empty vector each time, so the result holds just what was fed since the last
    // poll.
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        device_.Poll(events);
        return events;
    }

    // SDL gives finger positions as fractions of the window, 0 to 1 with y pointing down, unlike
    // the mouse, which comes in window units.
    static SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    // The which field tells a real mouse from the one SDL makes up out of touches; the default 0
    // stands for a real one.
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.which = which;
        return event;
    }

    SdlInputDevice device_;
};

TEST_F(SdlInputDeviceTest, MouseButtonsArePointersWithPositionsInDrawablePixelsYUp) {
    device_.Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 160));
    const std::vector<InputEvent> events = Poll();
    // One press gives two events: the move comes first, so that the pointer is already in place
    // when the button goes down.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEventType::MouseMove);
    // Window point (100, 160) doubles to (200, 320), and y is then measured from the bottom: 1920
    // - 320 = 1600.
    EXPECT_EQ(events[0].value, glm::vec2(200.0f, 1920.0f - 320.0f));
    EXPECT_EQ(events[1].type, InputEventType::MouseDown);
    EXPECT_EQ(events[1].id, static_cast<int>(MouseButton::Right));
    EXPECT_EQ(MousePointerId(static_cast<MouseButton>(events[1].id)), -2);
    EXPECT_EQ(device_.pendingCount(), 0u);
}

struct ButtonCase {
    Uint8 sdlButton;
    MouseButton button;
};

TEST_F(SdlInputDeviceTest, EachSdlButtonMapsToItsPointer) {
    const ButtonCase cases[] = {{SDL_BUTTON_LEFT, MouseButton::Left},
                                {SDL_BUTTON_RIGHT, MouseButton::Right},
                                {SDL_BUTTON_MIDDLE, MouseButton::Middle}};
    for (const ButtonCase& c : cases) {
        // A lift without an earlier press is still reported, so the mapping can be tested with
        // single events. Polling inside the loop empties the queue before the next case.
        device_.Feed(Button(SDL_MOUSEBUTTONUP, c.sdlButton, 0, 0));
        const std::vector<InputEvent> events = Poll();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].type, InputEventType::MouseUp);
        EXPECT_EQ(events[1].id, static_cast<int>(c.button)) << int(c.sdlButton);
    }
    // A side button has no pointer of its own: nothing is reported.
    device_.Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0));
    EXPECT_TRUE(Poll().empty());
}

TEST_F(SdlInputDeviceTest, FingersGetSmallIdsInContactOrderAndFreedIdsAreReused) {
    const SDL_TouchID screen = 7;
    // These finger ids do not fit in 32 bits, so they could not be passed on as an int id; the
    // device has to hand out small numbers of its own.
    device_.Feed(Finger(SDL_FINGERDOWN, screen, 90000000001, 0.5f, 0.25f));
    device_.Feed(Finger(SDL_FINGERDOWN, screen, 90000000002, 0.0f, 1.0f));
    std::vector<InputEvent> events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEventType::TouchDown);
    EXPECT_EQ(events[0].id, 0);
    // 0.5 of 1080 is 540; 0.25 of 1920 is 480 from the top, which is 1440 from the bottom.
    EXPECT_EQ(events[0].value, glm::vec2(540.0f, 1440.0f));
    EXPECT_EQ(events[1].id, 1);
    EXPECT_EQ(events[1].value, glm::vec2(0.0f, 0.0f));

    device_.Feed(Finger(SDL_FINGERUP, screen, 90000000001, 0.5f, 0.5f));
    events = Poll();
    // A lift reports its last position as a move before the touch ends, in the same way as a mouse
    // button does.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEventType::TouchMove);
    EXPECT_EQ(events[1].type, InputEventType::TouchUp);
    EXPECT_EQ(events[1].id, 0);
    EXPECT_EQ(device_.fingersDown(), 1u);

    // The next finger takes the lowest free id; the one still down keeps its own.
    device_.Feed(Finger(SDL_FINGERDOWN, screen, 90000000003, 0.1f, 0.1f));
    device_.Feed(Finger(SDL_FINGERMOTION, screen, 90000000002, 0.2f, 0.2f));
    events = Poll();
    ASSERT_EQ(events.size(), 2u);
    // Id 0 was freed by the first finger's lift, so the third finger gets 0 and not 2.
    EXPECT_EQ(events[0].id, 0);
    EXPECT_EQ(events[1].type, InputEventType::TouchMove);
    EXPECT_EQ(events[1].id, 1);
}

TEST_F(SdlInputDeviceTest, EventsMadeUpFromTheOtherPointerKindAreDropped) {
    // SDL can mirror a mouse as touches and touches as a mouse, and marks the copies with these
    // special ids. If the copies were let through, one contact would count as two pointers.
    device_.Feed(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.5f, 0.5f));
    device_.Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    // True means that the event was recognised as input, even though nothing is queued for it.
    EXPECT_TRUE(device_.Feed(motion));
    EXPECT_TRUE(Poll().empty());
    EXPECT_EQ(device_.fingersDown(), 0u);
}

TEST_F(SdlInputDeviceTest, AnUnknownFingerLiftingReportsNothing) {
    // No touch-down came before, so the finger has no id that a move or a lift could be reported
    // under.
    device_.Feed(Finger(SDL_FINGERUP, 3, 42, 0.5f, 0.5f));
    device_.Feed(Finger(SDL_FINGERMOTION, 3, 42, 0.5f, 0.5f));
    EXPECT_TRUE(Poll().empty());
}

TEST_F(SdlInputDeviceTest, WheelScrollsAndFlippedWheelIsTurnedBack) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseX = 0.0f;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    device_.Feed(wheel);
    // With the flipped direction SDL delivers the amounts with the opposite sign, so the same 2
    // has to come out as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    device_.Feed(wheel);
    const std::vector<InputEvent> events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEventType::Scroll);
    EXPECT_EQ(events[0].value, glm::vec2(0.0f, 2.0f));
    EXPECT_EQ(events[1].value, glm::vec2(0.0f, -2.0f));
}

TEST_F(SdlInputDeviceTest, KeysMapByNameAndRepeatsAreIgnored) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_q;
    device_.Feed(key);
    // Holding a key down makes SDL send further key-down events marked as repeats; only the first
    // press may count.
    key.key.repeat = 1;
    device_.Feed(key);
    key.key.repeat = 0;
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_7;
    device_.Feed(key);
    key.key.keysym.sym = SDLK_F12; // no key of ours
    device_.Feed(key);
    const std::vector<InputEvent> events = Poll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEventType::KeyDown);
    EXPECT_EQ(static_cast<Key>(events[0].id), Key::Q);
    EXPECT_EQ(events[1].type, InputEventType::KeyUp);
    EXPECT_EQ(static_cast<Key>(events[1].id), Key::Digit7);
}

TEST_F(SdlInputDeviceTest, WindowEventsAreNotInput) {
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    // False tells the caller that the event is not input and still has to be handled elsewhere.
    EXPECT_FALSE(device_.Feed(window));
    EXPECT_EQ(device_.pendingCount(), 0u);
}

} // namespace
} // namespace engine
