/*
 * Plays the loading transition widget frame by frame against a LoadingService and checks when it
 * blocks input, covers the screen and lets it go again. Tasks added through the service make the
 * widget show, and the end of the show raises a flag on the meta context, which the tests read as
 * covered. Uncovering needs both the tasks to be done and the queue's completion flag to have been
 * raised, which the fixture does by hand. The tests differ in when new work or that flag arrives
 * relative to the show.
 */
#include "Engine/Core/Task.h"
#include "Engine/Ui/Image.h"
#include "Engine/Render/Material.h"
#include "Sources/Features/Ui/Loading/Services/LoadingService.h"
#include "Sources/Features/Ui/Loading/Views/LoadingTransitionEffectWidget.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

// The transition over the ui systems: tasks are counted in the fixed step,
// the widget follows the count and the loading screen's queue flag.
class LoadingTransitionTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    LoadingTransitionTest() {
        engine::GameObject& object = AddElement("LoadingScreen");
        group_ = &object.AddComponent<engine::CanvasGroup>();
        engine::GameObject& shape = AddElement("Shape", &object);
        image_ = &shape.AddComponent<engine::Image>();
        // Set before the widget's Init, so that the image already carries a material for the
        // widget to replace with its own copy.
        image_->SetMaterial(sharedMaterial_);
        widget_ = &object.AddComponent<LoadingTransitionEffectWidget>();
        widget_->image = image_;
        widget_->globalRectTransform = shape.GetComponent<engine::RectTransform>();
        widget_->globalCanvas = group_;
        widget_->Init(contexts, tweens.manager());
        Frame();
    }

    // The service gets the task and the caller gets the source, through which a test later ends
    // the task with SetResult or SetFailed.
    std::unique_ptr<engine::TaskSource<>> AddTask() {
        auto source = std::make_unique<engine::TaskSource<>>();
        loading_.AddLoadingTask(std::make_shared<engine::Task<>>(source->task()));
        return source;
    }
    bool Covered() { return contexts.meta().isLoadingScreenVisible(); }
    // The loading screen's queue reports its actions done (its own feature does this in the game).
    void QueuedActionsDone() {
        // Up for one frame and then down again, so that the report made for one show is not still
        // standing when the next one starts.
        contexts.meta().isLoadingScreenQueuedActionsCompleted(true);
        Frame();
        contexts.meta().isLoadingScreenQueuedActionsCompleted(false);
    }
    // Frames of unscaled time until `done`, at most `seconds`.
    template <typename F>
    bool FramesUntil(F done, float seconds) {
        // Adds up frames instead of reading a clock, so the limit also holds at time scale 0. The
        // condition is asked before each frame, so one that already holds costs no frame, and once
        // more after the loop for the last frame.
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    LoadingService loading_{contexts};
    std::shared_ptr<engine::Material> sharedMaterial_ = std::make_shared<engine::Material>("Transition");
    engine::CanvasGroup* group_ = nullptr;
    engine::Image* image_ = nullptr;
    LoadingTransitionEffectWidget* widget_ = nullptr;
};

TEST_F(LoadingTransitionTest, StartsUncoveredOnItsOwnCopyOfTheMaterial) {
    EXPECT_FALSE(widget_->isShown());
    EXPECT_FALSE(Covered());
    EXPECT_FLOAT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(group_->blocksRaycasts);
    // Compares pointers: the image must hold another material object, while the equal shader name
    // ties it to the shared one.
    ASSERT_NE(image_->material(), sharedMaterial_);
    EXPECT_EQ(image_->material()->shader(), "Transition");
    EXPECT_FALSE(sharedMaterial_->HasFloat(LoadingTransitionEffectWidget::kTransitionProperty));
}

TEST_F(LoadingTransitionTest, CoversWhileTasksRunAndUncoversOnUnscaledTimeAtAnyTimeScale) {
    // At scale 0 scaled time stands still, so the show can end only on unscaled time. The second
    // pass reuses the widget, which also proves that a full cycle leaves it ready for another.
    for (const float timeScale : {1.0f, 0.0f}) {
        ASSERT_TRUE(runtime.time().SetTimeScale(timeScale));
        auto task = AddTask();
        Frame();
        EXPECT_TRUE(widget_->isShown()) << timeScale;
        EXPECT_TRUE(group_->blocksRaycasts) << "input is blocked from the start of the show";
        ASSERT_TRUE(FramesUntil([&] { return Covered(); }, 1.0f)) << timeScale;
        EXPECT_FLOAT_EQ(group_->alpha, 1.0f);
        EXPECT_FLOAT_EQ(widget_->material()->GetFloat(LoadingTransitionEffectWidget::kTransitionProperty),
                        1.0f);

        task->SetResult();
        Frames(30);
        EXPECT_TRUE(Covered()) << "the queued actions have not run yet";
        QueuedActionsDone();
        ASSERT_TRUE(FramesUntil([&] { return !Covered(); }, 1.0f)) << timeScale;
        EXPECT_FALSE(widget_->isShown());
        EXPECT_FALSE(group_->blocksRaycasts);
        EXPECT_FALSE(group_->interactable);
        EXPECT_FLOAT_EQ(group_->alpha, 0.0f);
    }
}

TEST_F(LoadingTransitionTest, NewWorkWhileCoveredKeepsTheScreenCoveredWithoutRestartingTheShow) {
    auto first = AddTask();
    ASSERT_TRUE(FramesUntil([&] { return Covered(); }, 1.0f));
    // Reported while the first task still runs. No later report follows in this test, so the
    // uncovering at the end depends on this one being remembered.
    QueuedActionsDone();
    // Added before the first task ends, so the count goes 1, 2, 1 and does not touch zero in
    // between.
    auto second = AddTask();
    first->SetResult();
    Frames(20);
    EXPECT_TRUE(Covered());
    EXPECT_FLOAT_EQ(group_->alpha, 1.0f) << "a restarted show would start from alpha 0";
    EXPECT_FLOAT_EQ(widget_->material()->GetFloat(LoadingTransitionEffectWidget::kTransitionProperty), 1.0f);
    second->SetFailed("a failed task is done too");
    ASSERT_TRUE(FramesUntil([&] { return !Covered(); }, 1.0f));
}

TEST_F(LoadingTransitionTest, ACountBackAtZeroEarlyStillWaitsForTheShowAndTheMinimumTime) {
    widget_->minimumShowTime = 1.0f;
    auto task = AddTask();
    Frame();
    task->SetResult();
    QueuedActionsDone();
    // Read two frames after the task was added, when the show is already running; the 0.9 below
    // leaves slack for that under the minimum of 1 second.
    const double shownAt = runtime.time().unscaledTime();
    ASSERT_TRUE(FramesUntil([&] { return Covered(); }, 1.0f)) << "the show plays to its end";
    ASSERT_TRUE(FramesUntil([&] { return !widget_->isShown(); }, 2.0f));
    EXPECT_GE(runtime.time().unscaledTime() - shownAt, 0.9);
}

// New work that arrives while the screen uncovers restarts the show without
// the sequence ever reaching its start backwards: the screen counts as
// uncovered from the restart and is reported covered again at the end, so
// the loading screen's queue runs for this show too.
TEST_F(LoadingTransitionTest, WorkArrivingWhileTheScreenUncoversCoversItAgainAndReportsIt) {
    auto first = AddTask();
    ASSERT_TRUE(FramesUntil([&] { return Covered(); }, 1.0f));
    first->SetResult();
    QueuedActionsDone();
    ASSERT_TRUE(FramesUntil([&] { return !widget_->isShown(); }, 1.0f));
    Frame();
    ASSERT_GT(group_->alpha, 0.0f) << "still uncovering";
    // The shown flag drops when the uncovering starts, the covered flag only when it ends. Both
    // are checked so that the new work surely lands between the two.
    ASSERT_TRUE(Covered());

    auto second = AddTask();
    Frame();
    EXPECT_TRUE(widget_->isShown());
    EXPECT_FALSE(Covered());
    ASSERT_TRUE(FramesUntil([&] { return Covered(); }, 1.0f));
    second->SetResult();
    QueuedActionsDone();
    ASSERT_TRUE(FramesUntil([&] { return !Covered(); }, 1.0f));
    EXPECT_FALSE(group_->blocksRaycasts);
}

} // namespace
} // namespace Ostrel
