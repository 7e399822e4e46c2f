/*
 * Checks the map camera, which moves a target object along z as the scroller or the next and
 * previous calls ask, and the culler, which stops the camera drawing while the default panel is
 * out of view. The camera fixture creates the buttons, the target, the virtual camera and the
 * scroller, links them and then calls Init. Positions are read from the target, not from the
 * camera's own object. The culler test has its own contexts and runtime and feeds in states and
 * scroll positions by hand. Both views register listeners in the contexts, and the tests check
 * that these vanish with the views.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/VirtualCamera.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SagaMap/Views/Level3DButton.h"
#include "Sources/Features/SagaMap/Views/SagaMapCamera.h"
#include "Sources/Features/SagaMap/Views/SagaMapLevelButtonsRegistry.h"
#include "Sources/Features/SagaMap/Views/SagaMapViews.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Panels/UiScroller.h"
#include "Sources/Features/Ui/Services/UiService.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Sources/Generated/Ui/UiMatcher.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

// A map camera over a registry of buttons at z = 0, 5, 10, with no tweens,
// so moves land at once.
class SagaMapCameraTest : public ::testing::Test {
protected:
    SagaMapCameraTest() { runtime_.Step(0.02f); }

    // Builds the whole set and returns the camera, leaving the target and the scroller in members
    // for the tests to read. With buttons at 0 the registry exists but is empty, which the camera
    // must accept.
    SagaMapCamera& MakeCamera(int buttons, float minPosition, float maxPosition) {
        auto& registry = runtime_.CreateGameObject("Registry").AddComponent<SagaMapLevelButtonsRegistry>();
        for (int i = 0; i < buttons; ++i) {
            engine::GameObject& object = runtime_.CreateGameObject("Button");
            object.transform().SetParent(&registry.transform(), false);
            // Set after the parenting and as a world position, so button i stands at z = 5 * i
            // wherever the registry is.
            object.transform().SetPosition({0.0f, 0.0f, 5.0f * static_cast<float>(i)});
            registry.buttons.emplace_back(object.AddComponent<Level3DButton>());
        }
        target_ = &runtime_.CreateGameObject("Target");
        engine::GameObject& cameraObject = runtime_.CreateGameObject("MapCamera");
        auto& vcam = cameraObject.AddComponent<engine::VirtualCamera>();
        vcam.followOffset = {0.0f, 8.0f, -6.0f};
        scroller_ = &runtime_.CreateGameObject("Scroll").AddComponent<UiScroller>();
        auto& camera = cameraObject.AddComponent<SagaMapCamera>();
        camera.minPosition = minPosition;
        camera.maxPosition = maxPosition;
        camera.zoom = 2.0f;
        camera.scroll = engine::Ref<UiScroller>(*scroller_);
        camera.cameraTarget = engine::Ref<engine::GameObject>(*target_);
        camera.vcam = engine::Ref<engine::VirtualCamera>(vcam);
        // Init comes last because it uses what was set above: the bounds and the zoom decide the
        // scroller's size, and the zoom also divides the follow offset.
        camera.Init(contexts_, &registry, 1920.0f, nullptr);
        return camera;
    }
    float TargetZ() const { return target_->transform().position().z; }

    // The entity world outlives the engine, whose teardown ends the views' listeners.
    Contexts contexts_;
    engine::Runtime runtime_;
    engine::GameObject* target_ = nullptr;
    UiScroller* scroller_ = nullptr;
};

TEST_F(SagaMapCameraTest, NextAndPreviousMoveOneButtonAndStopAtTheEnds) {
    struct Case {
        int start;
        bool next;
        int index;
        float z;
    };
    SagaMapCamera& camera = MakeCamera(3, 0.0f, 10.0f);
    for (const Case& c : {Case{0, true, 1, 5.0f}, Case{1, true, 2, 10.0f}, Case{2, true, 2, 10.0f},
                          Case{2, false, 1, 5.0f}, Case{0, false, 0, 0.0f}}) {
        camera.currentButtonIndex = c.start;
        // The scroll has to agree with the index set by hand. With three buttons over a travel of
        // 10, start 1 gives 1 / 2 = 0.5 and so z = 5, the place of button 1.
        camera.SetPosition(static_cast<float>(c.start) / 2.0f);
        c.next ? camera.GoToNextLevel() : camera.GoToPreviousLevel();
        EXPECT_EQ(camera.currentButtonIndex, c.index) << c.start << (c.next ? " next" : " previous");
        EXPECT_FLOAT_EQ(TargetZ(), c.z) << c.start << (c.next ? " next" : " previous");
    }
    // The last case ended at index 0, so the first button is the selected one.
    EXPECT_TRUE(camera.IsSelectedButtonFirst());
    // Index 7 is past the end and falls back to button 2. The value returned is that button's z of
    // 10, not a fraction between 0 and 1.
    EXPECT_FLOAT_EQ(camera.GetButtonNormalizedPosition(7), 10.0f) << "clamped to the last button";
}

TEST_F(SagaMapCameraTest, TheTargetFollowsTheScrollerInsideTheTravel) {
    // Here the minimum is not 0, so a target that ignored it would show up: a scroll of 0.25 must
    // give 2 + 0.25 * 10 = 4.5.
    SagaMapCamera& camera = MakeCamera(3, 2.0f, 12.0f);
    EXPECT_FLOAT_EQ(scroller_->scroller().Size().y, 2.0f * 1.0f * 10.0f * 1920.0f)
        << "zoom x const x travel x height";
    EXPECT_FLOAT_EQ(camera.vcam.Get()->followOffset.y, 4.0f) << "the zoom divides the offset";
    for (float normalized : {0.0f, 0.25f, 1.0f}) {
        scroller_->scroller().NormalizedPosition({0.0f, normalized});
        EXPECT_FLOAT_EQ(TargetZ(), 2.0f + normalized * 10.0f) << normalized;
    }
}

TEST_F(SagaMapCameraTest, EqualBoundsKeepTheTargetAtTheMinimum) {
    MakeCamera(3, 4.0f, 4.0f);
    // The travel is 12 - 2 in the test above but 4 - 4 = 0 here, so a scroll of 0.7 adds nothing
    // and the target stays at 4.
    scroller_->scroller().NormalizedPosition({0.0f, 0.7f});
    EXPECT_FLOAT_EQ(TargetZ(), 4.0f);
}

TEST_F(SagaMapCameraTest, WithoutButtonsTheCameraStaysAtItsMinimum) {
    SagaMapCamera& camera = MakeCamera(0, 3.0f, 10.0f);
    camera.GoToLevel();
    EXPECT_FLOAT_EQ(TargetZ(), 3.0f);
    // With no buttons there is no neighbour to go to, so the index must stay at 0 and not run to 1
    // or -1.
    camera.GoToNextLevel();
    camera.GoToPreviousLevel();
    EXPECT_EQ(camera.currentButtonIndex, 0);
    EXPECT_EQ(camera.GetButton(1), nullptr);
    EXPECT_FLOAT_EQ(TargetZ(), 3.0f);
}

TEST_F(SagaMapCameraTest, TheCamerasListenerEndsWithIt) {
    SagaMapCamera& camera = MakeCamera(1, 0.0f, 10.0f);
    auto& listeners = contexts_.ui().GetGroup(UiMatcher::AnySagaMapLevelButtonsInitializedListener());
    EXPECT_EQ(listeners.count(), 1u);
    runtime_.Destroy(camera.gameObject());
    // The step lets the teardown finish before the listeners are counted.
    runtime_.Step(0.02f);
    EXPECT_EQ(listeners.count(), 0u);
    scroller_->scroller().NormalizedPosition({0.0f, 0.5f}); // no longer reaches the camera
    // The target is an object of its own, so it is still there to be read after the camera has
    // gone.
    EXPECT_FLOAT_EQ(TargetZ(), 0.0f);
}

TEST(SagaMapCameraCullerTest, InTheMainMenuTheMapDrawsWhileTheDefaultPanelIsInView) {
    Contexts contexts;
    engine::Runtime runtime;
    UiConfig config;
    // This reference is how the culler finds the panel: the entity made further down carries the
    // same one.
    config.panels.defaultPanel = std::make_shared<SmartReference>();
    UiService service(contexts, config);
    engine::GameObject& object = runtime.CreateGameObject("MapCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    auto& culler = object.AddComponent<SagaMapCameraCuller>();
    culler.Init(contexts, service, config);
    runtime.Step(0.02f);

    // The callback is called directly, and the meta context holds no game state here, so the
    // culler has to remember what it was told.
    culler.OnAnyGameState(nullptr, GameState::MainMenu, GameState::TitleScreen);
    contexts.ui().ReplacePanelHorizontalScrollPosition(2.96f);
    culler.Check();
    EXPECT_TRUE(camera.enabled()) << "no default panel yet: the map stays drawn";

    UiEntity* panel = contexts.ui().CreateEntity();
    panel->isPanel(true);
    panel->AddSmartReference(config.panels.defaultPanel);
    panel->AddIndex(1);
    struct Case {
        float position;
        bool drawn;
    };
    // The panel's index is 1. Distances of 0.04 and 0.5 from it keep the map drawn, while 1.96 is
    // too far and switches the camera off.
    for (const Case& c : {Case{0.96f, true}, Case{2.96f, false}, Case{1.5f, true}}) {
        contexts.ui().ReplacePanelHorizontalScrollPosition(c.position);
        culler.Check();
        EXPECT_EQ(camera.enabled(), c.drawn) << c.position;
    }
    // The camera is switched off first, so that the state change below has something to turn back
    // on.
    contexts.ui().ReplacePanelHorizontalScrollPosition(2.96f);
    culler.Check();
    ASSERT_FALSE(camera.enabled());
    culler.OnAnyGameState(nullptr, GameState::PreGameplay, GameState::MainMenu);
    EXPECT_TRUE(camera.enabled()) << "outside the main menu the map camera draws";
    // The scroll position is still the far one, 2.96, so this shows that Check does not cull by
    // the panel outside the main menu.
    culler.Check();
    EXPECT_TRUE(camera.enabled());

    auto& listeners = contexts.meta().GetGroup(MetaMatcher::AnyGameStateListener());
    EXPECT_EQ(listeners.count(), 1u);
    runtime.Destroy(object);
    runtime.Step(0.02f);
    EXPECT_EQ(listeners.count(), 0u);
}

} // namespace
} // namespace Ostrel
