/*
 * Drives 3D buttons through a raycaster with a scripted pointer and checks which callbacks come
 * out. Pass writes the pointer, held, down and up fields, then runs Cast, which reads them back
 * through lambdas; the buttons answer by adding words to events_, which the tests compare. Arming
 * and entering depend on what earlier passes did, so the order of Move, Press and Release is part
 * of each scenario. Other tests lay a UI cover over the scene, log the order of collider handlers,
 * or add a view that turns a click into requests in the input context.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/Screen.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/GraphicRaycaster.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/GameState/Views/GameStateButton3D.h"
#include "Sources/Features/Ui/Buttons3D/Button3D.h"
#include "Sources/Features/Ui/Buttons3D/Button3DRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel {
namespace {

// The fixture registers this layer as "IgnoredUI"; a cover on it lets a press through, while one
// on layer 0 takes the press.
constexpr int kIgnoredUiLayer = 8;

// Two 3D buttons side by side seen by one camera, a raycaster fed by a
// scripted pointer, and what each button raised.
class Button3DTest : public ::testing::Test {
public:
    // Public because each TEST_F body is a derived class, where &Button3DTest::Clicked could not
    // be formed for a protected member.
    void Clicked() { events_.push_back("clicked"); }
    void ClickedNonInteractable() { events_.push_back("nonInteractable"); }

protected:
    Button3DTest() {
        runtime_.layers().SetLayerName(kIgnoredUiLayer, "IgnoredUI");
        engine::GameObject& cameraObject = runtime_.CreateGameObject("Camera");
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        camera_->SetScreen(&screen_);
        // The boxes are 2 units wide, so the left one spans x from -1 to 1 and the right one from
        // 1.5 to 3.5. The gap of 0.5 keeps the two colliders from touching.
        left_ = &AddButton("Left", {0.0f, 0.0f, 0.0f});
        right_ = &AddButton("Right", {2.5f, 0.0f, 0.0f});
        auto& raycaster = runtime_.CreateGameObject("Raycaster").AddComponent<Button3DRaycaster>();
        raycaster.specificCamera = engine::Ref<engine::Camera>(*camera_);
        // The lambdas capture the fixture and not the values, so whatever Pass writes is what the
        // next Cast sees.
        raycaster.Init(contexts_, {[this] { return pointer_; }, [this] { return held_; },
                                   [this] { return down_; }, [this] { return up_; }});
        raycaster_ = &raycaster;
        raycaster.SetEnabled(false); // each pass is run by hand, with the pointer of the step

        runtime_.Step(0.02f);
        // The first cast comes after this, so the boxes are already where the transforms put them.
        engine::PhysicsWorld::Of(runtime_).SyncTransforms();
    }

    Button3D& AddButton(const std::string& name, glm::vec3 position) {
        engine::GameObject& object = runtime_.CreateGameObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f);
        // A dpi of 0 makes the collider fall back to 400, as DpiAndThreshold checks, so the 420 of
        // screen_ plays no part in this value.
        object.AddComponent<Button3DCollider>().Init([this] { return pointer_; }, 0.0f);
        auto& button = object.AddComponent<Button3D>();
        // The button reads the same held_ as the raycaster, so the two agree on whether the
        // pointer is down.
        button.SetPointerHeldSource([this] { return held_; });
        button.clicked.Add({this, &Button3DTest::Clicked});
        button.clickedNonInteractable.Add({this, &Button3DTest::ClickedNonInteractable});
        return button;
    }

    // Drops the depth of the projected centre and shifts the result by `offset`, which is in
    // screen pixels and not world units.
    glm::vec2 ScreenOf(const Button3D& button, glm::vec2 offset = {}) const {
        const glm::vec3 point = camera_->WorldToScreenPoint(button.transform().position());
        return glm::vec2(point.x, point.y) + offset;
    }
    // One raycaster pass with the pointer at `at`.
    void Move(glm::vec2 at) { Pass(at, held_, false, false); }
    // Sets held and down together. Move passes on the held_ left by the pass before it, so a Move
    // after a Press is a drag and a Move after a Release is a hover.
    void Press(glm::vec2 at) { Pass(at, true, true, false); }
    void Release(glm::vec2 at) { Pass(at, false, false, true); }
    // The four fields must be written before Cast, because the raycaster pulls them through its
    // lambdas while it runs.
    void Pass(glm::vec2 at, bool held, bool down, bool up) {
        pointer_ = at;
        held_ = held;
        down_ = down;
        up_ = up;
        raycaster_->Cast();
    }

    // A full-screen UI element on `layer` over everything, with an event system.
    void CoverWithUi(int layer) {
        // Both roots are kept in fields so that the caller can destroy them before building
        // another cover; a second call overwrites the pointers.
        eventSystem_ = &runtime_.CreateGameObject("EventSystem");
        eventSystem_->AddComponent<engine::EventSystem>();
        engine::GameObject& canvas = runtime_.CreateGameObject("Canvas");
        canvas_ = &canvas;
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::GraphicRaycaster>();
        engine::GameObject& cover = runtime_.CreateGameObject("Cover");
        cover.transform().SetParent(&canvas.transform(), false);
        cover.SetLayer(layer);
        // Anchors from corner to corner stretch the element over its parent, so the cover lies
        // over the button wherever it is projected.
        cover.AddComponent<engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        cover.AddComponent<engine::Image>();
        runtime_.Step(0.02f);
    }

    // Declared before runtime_ and therefore destroyed after it, so the contexts handed to the
    // raycaster are still there while the runtime tears its components down.
    Contexts contexts_;
    engine::Runtime runtime_;
    engine::Screen screen_{1080, 1920, 420.0f};
    engine::Camera* camera_ = nullptr;
    Button3D* left_ = nullptr;
    Button3D* right_ = nullptr;
    Button3DRaycaster* raycaster_ = nullptr;
    // The corner (0, 0) doubles as the resting place of the pointer: neither button is projected
    // there.
    glm::vec2 pointer_{0.0f};
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    std::vector<std::string> events_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* eventSystem_ = nullptr;
};

// The cases share one button, so each starts by clearing the log, restoring interactable and
// moving the pointer away. Only the release adds to events_; the steps before it are checked
// through IsArmed.
TEST_F(Button3DTest, GesturesOverTheButton) {
    struct Case {
        const char* name;
        glm::vec2 releaseOffset; // from the button's centre, pixels
        bool slideOffAndBack;
        bool disableBeforeRelease;
        std::vector<std::string> expected;
    };
    for (const Case& c : {
             Case{"press and release on it", {0.0f, 0.0f}, false, false, {"clicked"}},
             Case{"a drag of 20 px disarms", {20.0f, 0.0f}, false, false, {}},
             Case{"a drag of 10 px still clicks", {10.0f, 0.0f}, false, false, {"clicked"}},
             Case{"off and back on while held", {0.0f, 0.0f}, true, false, {"clicked"}},
             Case{"made non-interactable while held", {0.0f, 0.0f}, false, true, {"nonInteractable"}},
         }) {
        events_.clear();
        left_->SetInteractable(true);
        // Leaving first makes the Press below a new entry, whatever the previous case left under
        // the pointer.
        Move({0.0f, 0.0f}); // off every button
        const glm::vec2 centre = ScreenOf(*left_);
        Press(centre);
        EXPECT_TRUE(left_->IsArmed()) << c.name;
        if (c.slideOffAndBack) {
            // Leaving disarms even though the pointer stays held, and coming back arms again
            // without a new down, since Move sets down to false.
            Move({0.0f, 0.0f});
            EXPECT_FALSE(left_->IsArmed()) << c.name;
            Move(centre);
            EXPECT_TRUE(left_->IsArmed()) << c.name << ": the held pointer re-enters";
        }
        // The drag gets a pass of its own while held, so the release comes from a pointer already
        // at the offset. With an offset of 20 the click is lost, with 10 it survives.
        Move(centre + c.releaseOffset);
        if (c.disableBeforeRelease)
            left_->SetInteractable(false);
        // Whether the button is interactable counts at the release and not at the press: a button
        // armed while enabled and then disabled raises the other callback.
        Release(centre + c.releaseOffset);
        EXPECT_EQ(events_, c.expected) << c.name;
    }
}

// The pointer arrives with held_ false, so the release that follows finds nothing armed and raises
// neither callback.
TEST_F(Button3DTest, EnteringWithoutAHeldPointerDoesNotArm) {
    Move({0.0f, 0.0f});
    Move(ScreenOf(*left_));
    EXPECT_FALSE(left_->IsArmed());
    Release(ScreenOf(*left_));
    EXPECT_TRUE(events_.empty());
}

// No raycaster pass is run here: the callbacks come straight from the call, and the interactable
// flag picks which one.
TEST_F(Button3DTest, SimulatedClickFollowsInteractable) {
    left_->SimulateClick();
    left_->SetInteractable(false);
    left_->SimulateClick();
    EXPECT_EQ(events_, (std::vector<std::string>{"clicked", "nonInteractable"}));
}

TEST_F(Button3DTest, UiOverTheButtonTakesThePressUnlessItIsIgnoredUi) {
    struct Case {
        int layer;
        bool armed;
    };
    // Each case builds its own cover. On layer 0 the press does not arm and events_ stays empty;
    // on the ignored layer it arms and the release adds one entry.
    for (const Case& c : {Case{0, false}, Case{kIgnoredUiLayer, true}}) {
        CoverWithUi(c.layer);
        Move({0.0f, 0.0f});
        Press(ScreenOf(*left_));
        EXPECT_EQ(left_->IsArmed(), c.armed) << "cover on layer " << c.layer;
        Release(ScreenOf(*left_));
        EXPECT_EQ(events_.size(), c.armed ? 1u : 0u) << "cover on layer " << c.layer;
        runtime_.Destroy(*canvas_);
        runtime_.Destroy(*eventSystem_);
        // The step after the two Destroy calls lets the old cover go before the next one is built;
        // a leftover on layer 0 would still take the press meant for the second case.
        runtime_.Step(0.02f);
        events_.clear();
    }
}

// Records the order of the handlers a raycaster runs.
class OrderListener final : public IButton3DColliderEventsListener {
public:
    // Keeps a reference to the log, so several listeners can share one and the order between them
    // shows. The log must outlive the listeners.
    OrderListener(std::vector<std::string>& log, std::string name)
        : log_(log)
        , name_(std::move(name)) {}
    void OnColliderMouseDown() override { log_.push_back(name_ + " down"); }
    void OnColliderMouseUp() override { log_.push_back(name_ + " up"); }
    void OnColliderMouseEnter() override { log_.push_back(name_ + " enter"); }
    void OnColliderMouseExit() override { log_.push_back(name_ + " exit"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// The jump from A to B happens in a single pass, and that pass reports "B enter" ahead of "A
// exit". A listener that keeps one current target must therefore not clear it blindly on an exit.
TEST_F(Button3DTest, MovingFromOneColliderToAnotherEntersBeforeItExits) {
    std::vector<std::string> log;
    OrderListener a(log, "A");
    OrderListener b(log, "B");
    left_->gameObject().GetComponent<Button3DCollider>()->AddListener(a);
    right_->gameObject().GetComponent<Button3DCollider>()->AddListener(b);
    Move(ScreenOf(*left_));
    Move(ScreenOf(*right_));
    Move(ScreenOf(*right_)); // staying on B raises nothing more
    Move({0.0f, 0.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "B enter", "A exit", "B exit"}));
    // Leaving for empty space also resets the remembered collider, so a later return counts as an
    // entry.
    EXPECT_EQ(raycaster_->lastCollider(), nullptr);
}

TEST_F(Button3DTest, ADestroyedButtonLeavesItsColliders) {
    // A second button on the same collider registers on it too, then goes.
    auto& second = left_->gameObject().AddComponent<Button3D>();
    // The second button needs its own held source and callback; without the callback a stray call
    // would leave no trace in events_.
    second.SetPointerHeldSource([this] { return held_; });
    // In a TEST_F body `this` has the type of the derived test class; the cast gives the callback
    // the class that declares Clicked.
    second.clicked.Add({static_cast<Button3DTest*>(this), &Button3DTest::Clicked});
    // Takes only this component. The object, its collider and the first button stay, which is why
    // one click still arrives below.
    runtime_.Destroy(second);
    runtime_.Step(0.02f);
    Move({0.0f, 0.0f});
    Press(ScreenOf(*left_));
    Release(ScreenOf(*left_));
    EXPECT_EQ(events_, (std::vector<std::string>{"clicked"}))
        << "one click: the destroyed button is not called";
}

TEST(Button3DColliderTest, DpiAndThreshold) {
    engine::Runtime runtime;
    auto& collider = runtime.CreateGameObject("C").AddComponent<Button3DCollider>();
    // An empty pointer source is enough, since only the dpi and the threshold are read.
    collider.Init({}, 0.0f);
    EXPECT_FLOAT_EQ(collider.dpi(), 400.0f) << "a screen reporting 0 dpi reads 400";
    EXPECT_FLOAT_EQ(collider.GetThreshold(), 25.0f);
    // Init may run again on the same collider: the new dpi replaces the old one and the threshold
    // follows it.
    collider.Init({}, 160.0f);
    EXPECT_FLOAT_EQ(collider.GetThreshold(), 15.0f) << "never below 15";
}

// What the input context was asked for, as "state N" and "result N".
std::vector<std::string> StateRequests(Contexts& contexts) {
    // One entity may carry both kinds of request, so the two checks are independent. Enum values
    // are written as numbers: GameOver appears as "state 5" and Success as "result 1".
    std::vector<std::string> requests;
    for (InputEntity* entity : contexts.input().GetEntities()) {
        if (entity->hasGameStateChangeRequest())
            requests.push_back("state " +
                               std::to_string(static_cast<int>(entity->gameStateChangeRequest().value)));
        if (entity->hasGameResultChangeRequest())
            requests.push_back("result " +
                               std::to_string(static_cast<int>(entity->gameResultChangeRequest().newResult)));
    }
    return requests;
}

TEST_F(Button3DTest, AGameStateButtonOnItAsksForTheStateWhenClickedThroughTheRay) {
    GameStateService gameState{contexts_, runtime_.time()};
    // The current state has to differ from the target, because a button already in its target
    // state asks for nothing.
    gameState.SetState(GameState::Gameplay);
    auto& stateButton = left_->gameObject().AddComponent<GameStateButton3D>();
    stateButton.dstState = GameState::GameOver;
    stateButton.gameResult = GameResult::Success;
    stateButton.Init(gameState);
    stateButton.Init(gameState); // a second injection adds no second callback

    Move({0.0f, 0.0f});
    Press(ScreenOf(*left_));
    Release(ScreenOf(*left_));
    // The view's callback runs beside the fixture's own one and does not replace it.
    EXPECT_EQ(events_, (std::vector<std::string>{"clicked"}));
    EXPECT_EQ(StateRequests(contexts_), (std::vector<std::string>{"state 5", "result 1"}));

    // A click on the other button asks for nothing; a destroyed view is never called.
    for (InputEntity* entity : contexts_.input().GetEntities())
        entity->Destroy();
    // The input context was emptied just above, so anything found at the end would come from the
    // two clicks that follow.
    Press(ScreenOf(*right_));
    Release(ScreenOf(*right_));
    // Removes the view at once, with no step in between, while the button on the same object keeps
    // working. That gives the third "clicked": one from the first click, one from the right
    // button, one from here.
    runtime_.DestroyImmediate(stateButton);
    Press(ScreenOf(*left_));
    Release(ScreenOf(*left_));
    EXPECT_EQ(events_, (std::vector<std::string>{"clicked", "clicked", "clicked"}));
    EXPECT_TRUE(StateRequests(contexts_).empty());
}

TEST_F(Button3DTest, AGameStateButtonInItsTargetStateAsksForNothing) {
    GameStateService gameState{contexts_, runtime_.time()};
    // Same state as the target set below, so the click has nothing to request.
    gameState.SetState(GameState::MainMenu);
    auto& stateButton = left_->gameObject().AddComponent<GameStateButton3D>();
    stateButton.dstState = GameState::MainMenu;
    stateButton.Init(gameState);
    left_->SimulateClick();
    EXPECT_TRUE(StateRequests(contexts_).empty());
}

} // namespace
} // namespace Ostrel
