/*
 * Checks the views of a loaded map: the state and clicks of the level buttons, the button the
 * camera centres, the button that opens the map, and the listeners behind them. A test boots the
 * shared world, sets progress, stars or a target where it needs them, and then, except for the
 * open button, calls ShowMap so that the views are built from those values. Registry and Camera
 * are looked up after that, since they belong to the scene just loaded. Animations are followed by
 * running frames, thirty to the second.
 */
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Text/TextLabel.h"
#include "Sources/Features/SagaMap/Views/SagaMapViews.h"
#include "Sources/Features/Ui/Buttons3D/Button3D.h"
#include "Sources/Generated/Meta/MetaMatcher.h"
#include "Sources/Generated/Ui/UiMatcher.h"
#include "Tests/Sources/Features/SagaMap/SagaMapWorld.h"

#include <algorithm>

namespace Ostrel {
namespace {

using Testing::SagaMapTest;

// The one model of the button's four that shows.
std::string ShownModel(const Level3DButton& button) {
    // The names of all active models are joined with "+", so a button that wrongly shows two gives
    // a text such as "UnlockedModel+LockedModel" and fails the comparison. With none active the
    // text stays empty.
    std::string shown;
    for (const auto* model :
         {&button.lockedButton, &button.unlockedButton, &button.maxUnlockedButton, &button.maxStarsButton})
        if (model->Get() != nullptr && model->Get()->activeSelf())
            shown += (shown.empty() ? "" : "+") + model->Get()->name();
    return shown;
}

TEST_F(SagaMapTest, EachButtonShowsTheModelOfItsLevelsState) {
    struct Case {
        const char* name;
        int maxStarsPerLevel;
        int starsOfFirst;
        std::vector<std::string> models;
    };
    BootWithTutorialDone();
    for (const Case& c : {
             Case{"no stars yet", 3, 0, {"UnlockedModel", "MaxUnlockedModel", "LockedModel"}},
             Case{"every star of the first", 3, 3, {"MaxStarsModel", "MaxUnlockedModel", "LockedModel"}},
             Case{"a list asking for no stars", 0, 0, {"MaxStarsModel", "MaxUnlockedModel", "LockedModel"}},
         }) {
        // Set before ShowMap, so the new buttons are built from these values. With progress at
        // level 1, button 0 is passed, button 1 is the one to play and button 2 is locked. A
        // maximum of 0 is already reached with 0 stars, so button 0 shows the full model. Button 1
        // has its 0 stars too but keeps MaxUnlockedModel, so being the furthest level counts
        // before the stars.
        TrackConfig()->maxStarsPerLevel = c.maxStarsPerLevel;
        Storage().SetInt(SaveKeys::GetStarsKey(ZoneListType::Default, 0, 0), c.starsOfFirst);
        Progress(0, 1);
        ShowMap(0);
        SagaMapLevelButtonsRegistry* registry = Registry();
        ASSERT_NE(registry, nullptr);
        ASSERT_EQ(registry->ButtonCount(), 3);
        for (int i = 0; i < 3; ++i) {
            Level3DButton& button = *registry->GetButton(i);
            button.Refresh();
            EXPECT_EQ(ShownModel(button), c.models[static_cast<std::size_t>(i)])
                << c.name << ", button " << i;
            // Buttons 0 and 1 take clicks and the locked one does not, whichever model its stars
            // would call for.
            EXPECT_EQ(button.button()->Interactable, i < 2) << c.name << ", button " << i;
            EXPECT_EQ(button.stars.Get()->GetStars(), i == 0 ? c.starsOfFirst : 0);
            const auto* number = button.numberLabel.Get()->GetComponent<engine::WorldTextLabel>();
            EXPECT_EQ(number->text(), std::to_string(i + 1));
        }
    }
}

TEST_F(SagaMapTest, AClickOnAButtonAsksForItsLevelsInfo) {
    BootWithTutorialDone();
    Progress(0, 1);
    ShowMap(0);
    Level3DButton& second = *Registry()->GetButton(1);
    // No frame runs between the click and the search below, so no system has had the chance to
    // consume the request.
    second.button()->SimulateClick();
    std::vector<int> requested;
    for (InputEntity* entity : contexts_.input().GetEntities())
        if (entity->hasLevelInfoRequest())
            requested.push_back(entity->levelInfoRequest().value.absoluteLevelIndex);
    // Absolute numbers start at 1, so the second button asks for level 2 although its index is 1.
    EXPECT_EQ(requested, std::vector<int>{2});
}

TEST_F(SagaMapTest, TheCameraCentresTheLevelToPlayOrTheLastPlayedOne) {
    // When the shown zone is the furthest one, its level to play wins: case one centres 1 although
    // the target says 2. In an earlier zone a target of that same zone is used, as in case two,
    // which centres 2. Without a target, or with one for another zone, the camera falls back to
    // button 0.
    struct Case {
        const char* name;
        int progressZone, progressLevel;
        int targetZone, targetLevel; // -1: no target
        int shownZone;
        int index;
        // A target is removed once the camera has used it and is otherwise left alone. In the
        // third case this is false because there was none to begin with.
        bool targetKept;
    };
    BootWithTutorialDone();
    for (const Case& c : {
             Case{"the furthest zone: its level to play", 0, 1, 0, 2, 0, 1, true},
             Case{"another zone: the last level played there", 1, 0, 0, 2, 0, 2, false},
             Case{"another zone without a target: the first", 1, 0, -1, 0, 0, 0, false},
             Case{"a target of another zone is not used", 1, 0, 1, 1, 0, 0, true},
         }) {
        Progress(c.progressZone, c.progressLevel);
        // The first case leaves its target in place, so each case starts by clearing what the one
        // before may have left.
        if (contexts_.ui().hasSagaMapLevelTarget())
            contexts_.ui().RemoveSagaMapLevelTarget();
        if (c.targetZone >= 0)
            contexts_.ui().ReplaceSagaMapLevelTarget(TrackConfig(), c.targetZone, c.targetLevel);
        ShowMap(c.shownZone);
        SagaMapCamera* camera = Camera();
        ASSERT_NE(camera, nullptr) << c.name;
        EXPECT_EQ(camera->currentButtonIndex, c.index) << c.name;
        // The buttons stand 5 apart, so index 2 must put the target at z = 10: the index and the
        // place have to agree.
        EXPECT_FLOAT_EQ(camera->cameraTarget.Get()->transform().position().z,
                        5.0f * static_cast<float>(c.index))
            << c.name;
        EXPECT_EQ(contexts_.ui().hasSagaMapLevelTarget(), c.targetKept) << c.name;
    }
}

TEST_F(SagaMapTest, TheOpenMapButtonOpensTheCurrentZoneOnceThereIsOne) {
    Boot();
    auto* open = host_->scenes().FindFirstInLoadedScenes<OpenSagaMapButton>();
    ASSERT_NE(open, nullptr);
    // No frames run in this test, so requests stay on their entities and the count covers all
    // clicks so far. One after two clicks means that the first click added nothing.
    const auto requests = [&] {
        int count = 0;
        for (InputEntity* entity : contexts_.input().GetEntities())
            count += entity->hasSagaMapLoadRequest() ? 1 : 0;
        return count;
    };
    ASSERT_FALSE(contexts_.meta().hasLoadedZone());
    open->Click();
    EXPECT_EQ(requests(), 0) << "no zone yet: nothing";
    // The zone is set by hand, without loading its map, because the loaded zone is what the button
    // goes by.
    contexts_.meta().ReplaceLoadedZone(TrackConfig()->zones[1], 1, TrackConfig());
    open->Click();
    ASSERT_EQ(requests(), 1);
    for (InputEntity* entity : contexts_.input().GetEntities()) {
        if (entity->hasSagaMapLoadRequest()) {
            EXPECT_EQ(entity->sagaMapLoadRequest().zone, TrackConfig()->zones[1]);
        }
    }
}

TEST_F(SagaMapTest, TheMapsListenersEndWithTheirViews) {
    BootWithTutorialDone();
    const auto count = [&](auto& context, const auto& matcher) { return context.GetGroup(matcher).count(); };
    // Counted before the map is shown, since other views may already listen; the checks below are
    // about the difference.
    const std::size_t mapListeners = count(contexts_.meta(), MetaMatcher::AnyLoadedSagaMapListener());
    const std::size_t stateListeners = count(contexts_.meta(), MetaMatcher::AnyGameStateListener());
    const std::size_t buttonListeners =
        count(contexts_.ui(), UiMatcher::AnySagaMapLevelButtonsInitializedListener());
    ShowMap(0);
    EXPECT_EQ(count(contexts_.meta(), MetaMatcher::AnyLoadedSagaMapListener()), mapListeners + 2)
        << "the registry and the label";
    EXPECT_EQ(count(contexts_.meta(), MetaMatcher::AnyGameStateListener()), stateListeners + 1)
        << "the culler";
    EXPECT_EQ(count(contexts_.ui(), UiMatcher::AnySagaMapLevelButtonsInitializedListener()),
              buttonListeners + 1)
        << "the camera";
    States().SetState(GameState::TitleScreen);
    Frames(1);
    ASSERT_TRUE(StepUntil([&] { return MapScenes().empty(); }, 3.0f));
    // The scene is gone by now, but the views' listener entities are given two more frames to go
    // as well.
    Frames(2);
    EXPECT_EQ(count(contexts_.meta(), MetaMatcher::AnyLoadedSagaMapListener()), mapListeners);
    EXPECT_EQ(count(contexts_.meta(), MetaMatcher::AnyGameStateListener()), stateListeners);
    EXPECT_EQ(count(contexts_.ui(), UiMatcher::AnySagaMapLevelButtonsInitializedListener()), buttonListeners);
}

// The scripted journey taps (540, 350): the map camera shows the level to
// play there, clear of the main menu's controls.
TEST_F(SagaMapTest, TheMapCameraShowsTheLevelToPlayLowOnTheScreen) {
    BootWithTutorialDone();
    // The camera centres each of the three levels in turn, so their buttons must all land on the
    // same spot of the screen, although they stand at different places in the world.
    for (int level : {0, 1, 2}) {
        Progress(0, level);
        ShowMap(0);
        const auto* camera = Camera()->gameObject().GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 point =
            camera->WorldToScreenPoint(Registry()->GetButton(level)->transform().position());
        EXPECT_NEAR(point.x, 540.0f, 30.0f) << level;
        EXPECT_NEAR(point.y, 350.0f, 60.0f) << level;
    }
}

TEST_F(SagaMapTest, ASelectedButtonPulsesUntilUnselected) {
    BootWithTutorialDone();
    Progress(0, 1);
    ShowMap(0);
    // With progress at level 1 this button is locked, so the pulse does not depend on the level
    // being open.
    Level3DButton& button = *Registry()->GetButton(2);
    engine::GameObject* selected = button.selectedView.Get();
    ASSERT_NE(selected, nullptr);
    // Taken before Select starts the animation; this is the scale that the pulse has to come back
    // to.
    const float start = selected->transform().localScale().x;
    button.Select();
    EXPECT_TRUE(selected->activeSelf());
    float largest = start;
    // Starts at the peak scale, so that the first smaller sample replaces it.
    float smallestAfterPeak = Level3DButton::kSelectedScale;
    for (int frame = 0; frame < 75; ++frame) { // two and a half seconds: out, back, out again
        Frames(1);
        const float scale = selected->transform().localScale().x;
        largest = std::max(largest, scale);
        // The first second is left out, because the pulse begins at the starting scale and an
        // early sample would pass the check without the scale ever coming back.
        if (frame > 30)
            smallestAfterPeak = std::min(smallestAfterPeak, scale);
    }
    EXPECT_NEAR(largest, Level3DButton::kSelectedScale, 0.01f);
    EXPECT_NEAR(smallestAfterPeak, start, 0.02f) << "it loops back and forth";
    const float late = selected->transform().localScale().x;
    Frames(10);
    EXPECT_NE(selected->transform().localScale().x, late) << "and keeps going";
    button.Unselect();
    EXPECT_FALSE(selected->activeSelf());
}

TEST_F(SagaMapTest, AMoveToAWorldPositionTweensTheTargetAndTheLatestMoveWins) {
    BootWithTutorialDone();
    Progress(0, 0);
    ShowMap(0);
    SagaMapCamera& camera = *Camera();
    engine::Transform& target = camera.cameraTarget.Get()->transform();
    // The ends of the first move: the target rests at button 0, and far is the z of button 2.
    const float from = target.position().z;
    const float far = camera.GetButtonNormalizedPosition(2);
    ASSERT_GT(far, from);
    camera.GoToWorldPosition(far, 1.0f);
    EXPECT_TRUE(camera.IsMoving());
    Frames(15); // half a second
    const float halfway = target.position().z;
    // Strictly between the two ends, which shows that the target is gliding and has neither jumped
    // nor stood still.
    EXPECT_GT(halfway, from);
    EXPECT_LT(halfway, far);
    // While it moves, a scroll of the map does not pull the target away.
    camera.OnScrollPositionChanged({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(target.position().z, halfway);
    const float near = camera.GetButtonNormalizedPosition(1);
    // Begun while the first move is still half a second from its end, so the two would compete if
    // the first were not stopped.
    camera.GoToWorldPosition(near, 0.5f);
    EXPECT_TRUE(camera.IsMoving());
    // Twenty frames are about 0.67 seconds, enough for the half second this move takes.
    Frames(20);
    EXPECT_FALSE(camera.IsMoving());
    EXPECT_NEAR(target.position().z, near, 1e-3f) << "the second move replaced the first";
    // Another second shows that nothing left over from the first move drags the target on towards
    // far.
    Frames(30);
    EXPECT_NEAR(target.position().z, near, 1e-3f);
}

} // namespace
} // namespace Ostrel
