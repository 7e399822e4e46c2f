#include "Engine/Core/Task.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Material.h"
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
        group = &object.AddComponent<engine::CanvasGroup>();
        engine::GameObject& shape = AddElement("Shape", &object);
        image = &shape.AddComponent<engine::Image>();
        image->SetMaterial(sharedMaterial);
        widget = &object.AddComponent<LoadingTransitionEffectWidget>();
        widget->image = image;
        widget->globalRectTransform = shape.GetComponent<engine::RectTransform>();
        widget->globalCanvas = group;
        widget->Init(contexts, tweens.manager());
        Frame();
    }

    std::unique_ptr<engine::TaskSource<>> AddTask() {
        auto source = std::make_unique<engine::TaskSource<>>();
        loading.AddLoadingTask(std::make_shared<engine::Task<>>(source->task()));
        return source;
    }
    bool Covered() { return contexts.meta().isLoadingScreenVisible(); }
    // The loading screen's queue reports its actions done (its own feature does this in the game).
    void QueuedActionsDone() {
        contexts.meta().isLoadingScreenQueuedActionsCompleted(true);
        Frame();
        contexts.meta().isLoadingScreenQueuedActionsCompleted(false);
    }
    // Frames of unscaled time until `done`, at most `seconds`.
    template <typename F>
    bool FramesUntil(F done, float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    LoadingService loading{contexts};
    std::shared_ptr<engine::Material> sharedMaterial = std::make_shared<engine::Material>("Transition");
    engine::CanvasGroup* group = nullptr;
    engine::Image* image = nullptr;
    LoadingTransitionEffectWidget* widget = nullptr;
};

TEST_F(LoadingTransitionTest, StartsUncoveredOnItsOwnCopyOfTheMaterial) {
    EXPECT_FALSE(widget->isShown());
    EXPECT_FALSE(Covered());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    ASSERT_NE(image->material(), sharedMaterial);
    EXPECT_EQ(image->material()->shader(), "Transition");
    EXPECT_FALSE(sharedMaterial->HasFloat(LoadingTransitionEffectWidget::kTransitionProperty));
}

TEST_F(LoadingTransitionTest, CoversWhileTasksRunAndUncoversOnUnscaledTimeAtAnyTimeScale) {
    for (const float timeScale : {1.0f, 0.0f}) {
        ASSERT_TRUE(runtime.time().SetTimeScale(timeScale));
        auto task = AddTask();
        Frame();
        EXPECT_TRUE(widget->isShown()) << timeScale;
        EXPECT_TRUE(group->blocksRaycasts) << "input is blocked from the start of the show";
        ASSERT_TRUE(FramesUntil([&] { return Covered(); }, 1.0f)) << timeScale;
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_FLOAT_EQ(widget->material()->GetFloat(LoadingTransitionEffectWidget::kTransitionProperty),
                        1.0f);

        task->SetResult();
        Frames(30);
        EXPECT_TRUE(Covered()) << "the queued actions have not run yet";
        QueuedActionsDone();
        ASSERT_TRUE(FramesUntil([&] { return !Covered(); }, 1.0f)) << timeScale;
        EXPECT_FALSE(widget->isShown());
        EXPECT_FALSE(group->blocksRaycasts);
        EXPECT_FALSE(group->interactable);
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    }
}

TEST_F(LoadingTransitionTest, NewWorkWhileCoveredKeepsTheScreenCoveredWithoutRestartingTheShow) {
    auto first = AddTask();
    ASSERT_TRUE(FramesUntil([&] { return Covered(); }, 1.0f));
    QueuedActionsDone();
    auto second = AddTask();
    first->SetResult();
    Frames(20);
    EXPECT_TRUE(Covered());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "a restarted show would start from alpha 0";
    EXPECT_FLOAT_EQ(widget->material()->GetFloat(LoadingTransitionEffectWidget::kTransitionProperty), 1.0f);
    second->SetFailed("a failed task is done too");
    ASSERT_TRUE(FramesUntil([&] { return !Covered(); }, 1.0f));
}

TEST_F(LoadingTransitionTest, ACountBackAtZeroEarlyStillWaitsForTheShowAndTheMinimumTime) {
    widget->minimumShowTime = 1.0f;
    auto task = AddTask();
    Frame();
    task->SetResult();
    QueuedActionsDone();
    const double shownAt = runtime.time().unscaledTime();
    ASSERT_TRUE(FramesUntil([&] { return Covered(); }, 1.0f)) << "the show plays to its end";
    ASSERT_TRUE(FramesUntil([&] { return !widget->isShown(); }, 2.0f));
    EXPECT_GE(runtime.time().unscaledTime() - shownAt, 0.9);
}

} // namespace
} // namespace Ostrel
