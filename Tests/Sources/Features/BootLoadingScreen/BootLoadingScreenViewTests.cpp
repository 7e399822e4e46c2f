#include "Engine/Core/Runtime.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/BootLoadingScreen/Views/BootLoadingScreenView.h"

#include <gtest/gtest.h>

#include <optional>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Boots the game from the content folder and watches the start-up view.
class BootLoadingScreenViewTest : public ::testing::Test {
protected:
    BootLoadingScreenViewTest() {
        host.Start();
        runtime.Step(kFrame);
        view = runtime.FindObjectOfType<BootLoadingScreenView>();
    }

    void RunUntil(double gameTime) {
        while (runtime.time().time() < gameTime)
            runtime.Step(kFrame);
    }

    engine::Runtime runtime;
    Contexts contexts;
    GameHost host{runtime, {.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts}};
    BootLoadingScreenView* view = nullptr;
};

TEST_F(BootLoadingScreenViewTest, LogosFadeOutOnTheirOwnTimer) {
    ASSERT_NE(view, nullptr);
    engine::CanvasGroup* logos = view->logosCanvas.Get();
    ASSERT_NE(logos, nullptr);

    RunUntil(1.2);
    EXPECT_FLOAT_EQ(logos->alpha, 1.0f);
    RunUntil(1.5);
    EXPECT_GT(logos->alpha, 0.0f);
    EXPECT_LT(logos->alpha, 1.0f);
    RunUntil(1.8);
    EXPECT_FLOAT_EQ(logos->alpha, 0.0f);
}

TEST_F(BootLoadingScreenViewTest, LoadingScreenFadesAfterTheFirstStateAndTheViewGoes) {
    ASSERT_NE(view, nullptr);
    engine::CanvasGroup* loading = view->loadingCanvas.Get();
    ASSERT_NE(loading, nullptr);

    RunUntil(3.4);
    EXPECT_FLOAT_EQ(loading->alpha, 1.0f) << "still waiting out the fade delay after start-up";
    ASSERT_NE(runtime.FindObjectOfType<BootLoadingScreenView>(), nullptr);

    RunUntil(4.2);
    EXPECT_EQ(runtime.FindObjectOfType<BootLoadingScreenView>(), nullptr);
}

TEST_F(BootLoadingScreenViewTest, ViewWaitsWhileTheLoadingScreenIsVisible) {
    contexts.meta().isLoadingScreenVisible(true);
    RunUntil(4.5);
    ASSERT_NE(runtime.FindObjectOfType<BootLoadingScreenView>(), nullptr);

    contexts.meta().isLoadingScreenVisible(false);
    RunUntil(5.6);
    EXPECT_EQ(runtime.FindObjectOfType<BootLoadingScreenView>(), nullptr);
}

} // namespace
} // namespace Ostrel
