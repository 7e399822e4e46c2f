/*
 * Checks that fading a canvas group waits for its delay, then moves the alpha, and ends with the
 * group's object.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/TweenRunner.h"

#include <gtest/gtest.h>

namespace engine::tween {
namespace {

TEST(CanvasGroupTweenTest, FadesTheAlphaAndDiesWithTheGroup) {
    Runtime runtime;
    TweenRunner runner(runtime);
    GameObject& logos = runtime.CreateGameObject("Logos");
    CanvasGroup& group = logos.AddComponent<CanvasGroup>();
    Tween fade = Fade(runner.manager(), group, 0.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    // Uses up the delay exactly, so the alpha is untouched; the next 0.25 is half of the 0.5 fade.
    runtime.Step(0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    runtime.Step(0.25f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    EXPECT_TRUE(runner.manager().IsTweening(&group));
    // Destroyed halfway through the fade: the next step must end the tween instead of writing to a
    // group that is gone.
    runtime.DestroyImmediate(logos);
    runtime.Step(0.25f);
    EXPECT_FALSE(fade.IsActive());
}

} // namespace
} // namespace engine::tween
