/*
 * Drives pointer input through its whole path: a virtual device queues touches and mouse changes,
 * a runtime step lets the input system take them in, and the relay hands the presses and lifts to
 * a recording component. Nothing arrives until a frame is stepped, so each test queues changes
 * first and then calls Frame(). The tests cover the order and content of the delivered data, and
 * what happens when the target is absent, inactive or destroyed.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PointerEventRelay.h"
#include "Engine/Input/VirtualInputDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

class RecordingTarget : public Cloneable<RecordingTarget, Behaviour>,
                        public IPointerDownHandler,
                        public IPointerUpHandler {
public:
    void OnPointerDown(const PointerEventData& data) override { events.push_back({true, data}); }
    void OnPointerUp(const PointerEventData& data) override { events.push_back({false, data}); }

    struct Event {
        bool down;
        PointerEventData data;
    };
    // Both handlers append to this one list, so the order between presses and lifts can be checked
    // too.
    std::vector<Event> events;
};

class PointerEventRelayTest : public ::testing::Test {
protected:
    void Frame() { runtime_.Step(1.0f / 60.0f); }

    // Declaration order is construction order: the input needs the runtime and the device, and the
    // relay needs the runtime and the input. Reordering these members would pass references to
    // objects not yet built.
    Runtime runtime_;
    std::shared_ptr<VirtualInputDevice> device_ = std::make_shared<VirtualInputDevice>();
    Input input_{runtime_, device_};
    PointerEventRelay relay_{runtime_, input_};
};

TEST_F(PointerEventRelayTest, EveryPointerChangeOfTheFrameReachesTheTargetInOrder) {
    auto& target = runtime_.CreateGameObject("Detector").AddComponent<RecordingTarget>();
    relay_.SetTarget(&target);
    device_->TouchDown(0, {10.0f, 10.0f});
    device_->MouseMove({5.0f, 6.0f});
    device_->MouseDown(MouseButton::Right);
    Frame();
    device_->TouchUp(0, {20.0f, 15.0f});
    Frame();
    // Four device calls give three events, because the mouse move only sets the position that the
    // right button's press then carries.
    ASSERT_EQ(target.events.size(), 3u);
    EXPECT_TRUE(target.events[0].down);
    EXPECT_EQ(target.events[0].data.pointerId, 0);
    EXPECT_EQ(target.events[1].data.pointerId, -2);
    EXPECT_EQ(target.events[1].data.button, MouseButton::Right);
    EXPECT_EQ(target.events[1].data.position, glm::vec2(5.0f, 6.0f));
    EXPECT_FALSE(target.events[2].down);
    EXPECT_EQ(target.events[2].data.position, glm::vec2(20.0f, 15.0f));
    // A lift still reports where its press began, (10, 10), next to its own position (20, 15).
    EXPECT_EQ(target.events[2].data.pressPosition, glm::vec2(10.0f, 10.0f));
}

TEST_F(PointerEventRelayTest, WithoutALiveActiveTargetChangesAreDroppedAndTheFinderIsAsked) {
    device_->TouchDown(0, {1.0f, 1.0f});
    Frame(); // no target, no finder: dropped

    GameObject& object = runtime_.CreateGameObject("Detector");
    auto& target = object.AddComponent<RecordingTarget>();
    // The finder stays installed after the object is destroyed below, so it reads through this Ref
    // and not through the plain reference.
    const Ref<RecordingTarget> held(&target);
    int asked = 0;
    relay_.SetTargetFinder([&]() -> Component* {
        ++asked;
        return held.Get();
    });
    device_->TouchUp(0);
    Frame();
    EXPECT_EQ(asked, 1);
    // Only the lift arrives: the touch-down dropped in the first frame is not kept and replayed
    // once a target turns up.
    ASSERT_EQ(target.events.size(), 1u);

    object.SetActive(false);
    device_->TouchDown(1, {2.0f, 2.0f});
    Frame();
    EXPECT_EQ(target.events.size(), 1u); // inactive: not called

    // From here on the references object and target dangle, so the last check looks at the relay
    // alone.
    runtime_.DestroyImmediate(object);
    device_->TouchUp(1);
    Frame();
    EXPECT_EQ(relay_.target(), nullptr);
}

} // namespace
} // namespace engine
