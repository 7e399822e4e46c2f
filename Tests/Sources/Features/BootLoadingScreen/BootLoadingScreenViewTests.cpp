/*
 * Boots the game from real content and follows the start-up view through its life: the logos fade
 * on a timer of their own, then the loading screen fades and the view disappears. Time moves only
 * through Runtime::Step, so a test runs to a chosen game time and reads the alpha there. Other
 * tests feed JSON straight to the field table to check how eases are read and refused. The last
 * one edits a copy of the content, to show that an ease named in the scene reaches the running
 * fade.
 */
#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/ReadContext.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/BootLoadingScreen/Views/BootLoadingScreenView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Boots the game from the content folder and watches the start-up view.
class BootLoadingScreenViewTest : public ::testing::Test {
protected:
    BootLoadingScreenViewTest() {
        host_.Start();
        // The view is looked up after one step of the started host. The lookup may give null, so
        // the tests assert the pointer before they use it.
        runtime_.Step(kFrame);
        view_ = runtime_.FindObjectOfType<BootLoadingScreenView>();
    }

    // Takes a point in game time, not a duration: it stops at the first frame at or past it, and a
    // time already reached steps nothing.
    void RunUntil(double gameTime) {
        while (runtime_.time().time() < gameTime)
            runtime_.Step(kFrame);
    }

    engine::Runtime runtime_;
    Contexts contexts_;
    // Declared after the runtime and the contexts it refers to, so it is destroyed before them.
    GameHost host_{runtime_, {.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts_}};
    BootLoadingScreenView* view_ = nullptr;
};

TEST_F(BootLoadingScreenViewTest, LogosFadeOutOnTheirOwnTimer) {
    ASSERT_NE(view_, nullptr);
    engine::CanvasGroup* logos = view_->logosCanvas.Get();
    ASSERT_NE(logos, nullptr);

    // The logos wait 1.25 s and fade for 0.5 s, so they are gone at 1.75 s. The three times probe
    // before, inside and after that fade.
    RunUntil(1.2);
    EXPECT_FLOAT_EQ(logos->alpha, 1.0f);
    RunUntil(1.5);
    EXPECT_GT(logos->alpha, 0.0f);
    EXPECT_LT(logos->alpha, 1.0f);
    RunUntil(1.8);
    EXPECT_FLOAT_EQ(logos->alpha, 0.0f);
}

TEST_F(BootLoadingScreenViewTest, LoadingScreenFadesAfterTheFirstStateAndTheViewGoes) {
    ASSERT_NE(view_, nullptr);
    engine::CanvasGroup* loading = view_->loadingCanvas.Get();
    ASSERT_NE(loading, nullptr);

    RunUntil(3.4);
    EXPECT_FLOAT_EQ(loading->alpha, 1.0f) << "still waiting out the fade delay after start-up";
    ASSERT_NE(runtime_.FindObjectOfType<BootLoadingScreenView>(), nullptr);

    RunUntil(4.2);
    // Looked up afresh, because the stored pointers to the view and its canvas may no longer be
    // valid once the view has gone.
    EXPECT_EQ(runtime_.FindObjectOfType<BootLoadingScreenView>(), nullptr);
}

TEST_F(BootLoadingScreenViewTest, ViewWaitsWhileTheLoadingScreenIsVisible) {
    contexts_.meta().isLoadingScreenVisible(true);
    // Without the flag the view is gone by 4.2 s, as the test above shows, so finding it at 4.5 s
    // proves that it waits.
    RunUntil(4.5);
    ASSERT_NE(runtime_.FindObjectOfType<BootLoadingScreenView>(), nullptr);

    contexts_.meta().isLoadingScreenVisible(false);
    RunUntil(5.6);
    EXPECT_EQ(runtime_.FindObjectOfType<BootLoadingScreenView>(), nullptr);
}

// The fades' eases come from the scene data; left out, they stay linear.
struct EaseCase {
    const char* json;
    engine::tween::Ease logos;
    engine::tween::Ease loading;
};

class BootLoadingScreenViewEaseFields : public ::testing::TestWithParam<EaseCase> {};

TEST_P(BootLoadingScreenViewEaseFields, AreReadFromData) {
    engine::Runtime runtime;
    auto& view = runtime.CreateGameObject("BootLoadingScreen").AddComponent<BootLoadingScreenView>();
    engine::ReadContext context("Scenes/Boot.json");
    engine::FieldTable<BootLoadingScreenView>::Of().Read(view, nlohmann::json::parse(GetParam().json),
                                                         context);
    EXPECT_EQ(view.logosFadeEase, GetParam().logos);
    EXPECT_EQ(view.loadingFadeEase, GetParam().loading);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BootLoadingScreenViewEaseFields,
    ::testing::Values(EaseCase{"{}", engine::tween::Ease::Linear, engine::tween::Ease::Linear},
                      EaseCase{R"({"logosFadeEase": "InQuad"})", engine::tween::Ease::InQuad,
                               engine::tween::Ease::Linear},
                      EaseCase{R"({"logosFadeEase": "OutBounce", "loadingFadeEase": "InOutSine"})",
                               engine::tween::Ease::OutBounce, engine::tween::Ease::InOutSine}));

TEST(BootLoadingScreenViewEaseFields, AnUnknownEaseNamesTheFieldAndTheChoices) {
    engine::Runtime runtime;
    auto& view = runtime.CreateGameObject("BootLoadingScreen").AddComponent<BootLoadingScreenView>();
    engine::ReadContext context("Scenes/Boot.json");
    // Custom is refused just like a made-up word, so scene data cannot select it.
    for (const char* json : {R"({"loadingFadeEase": "Wobbly"})", R"({"loadingFadeEase": "Custom"})"}) {
        try {
            engine::FieldTable<BootLoadingScreenView>::Of().Read(view, nlohmann::json::parse(json), context);
            // Reached only if Read did not throw; without it an accepted name would pass
            // unnoticed. The loop goes on to the next name either way.
            ADD_FAILURE() << json << " was accepted";
        } catch (const engine::AssetError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("/loadingFadeEase"), std::string::npos) << message;
            EXPECT_NE(message.find("\"OutQuad\""), std::string::npos) << message;
        }
    }
    // A refused value leaves the field as it was, here at its default.
    EXPECT_EQ(view.loadingFadeEase, engine::tween::Ease::Linear);
}

// The booted view fades its logos with the ease its scene names: halfway
// through the fade the alpha is 1 minus the ease's progress at one half.
struct FadeCase {
    const char* ease;
    // At half time InQuad has progressed 0.5 * 0.5 = 0.25, which leaves an alpha of 0.75; OutQuad
    // has progressed 0.75 and leaves 0.25.
    float alphaHalfway;
};

class BootLoadingScreenViewEasedFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(BootLoadingScreenViewEasedFade, LogosFollowTheEaseOfTheData) {
    namespace fs = std::filesystem;
    // The ease is part of the folder name, so the cases do not share files. Removing the folder
    // first clears what an aborted run may have left, since the removal at the end is skipped when
    // an assertion fails.
    const fs::path root = fs::path(::testing::TempDir()) / (std::string("boot_ease_") + GetParam().ease);
    fs::remove_all(root);
    fs::copy(OSTREL_CONTENT_DIR, root, fs::copy_options::recursive);
    std::string boot;
    {
        // The inner block closes the reader before the same file is written again.
        std::ifstream in(root / "Scenes/Boot.json");
        boot.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string linear = R"("logosFadeEase": "Linear")";
    const auto at = boot.find(linear);
    ASSERT_NE(at, std::string::npos) << "the boot scene names the logos' ease";
    boot.replace(at, linear.size(), std::string(R"("logosFadeEase": ")") + GetParam().ease + "\"");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the host reads it.
    std::ofstream(root / "Scenes/Boot.json") << boot;

    engine::Runtime runtime;
    Contexts contexts;
    {
        // The inner scope ends the host before its content folder is deleted.
        GameHost host{runtime, {.contentRoot = root, .contexts = &contexts}};
        host.Start();
        runtime.Step(kFrame);
        auto* view = runtime.FindObjectOfType<BootLoadingScreenView>();
        ASSERT_NE(view, nullptr);
        engine::CanvasGroup* logos = view->logosCanvas.Get();
        ASSERT_NE(logos, nullptr);
        while (runtime.time().time() < 1.5) // 1.25 s of delay, then half of 0.5 s
            runtime.Step(kFrame);
        // The loop can overshoot by one frame, and 1/60 s of a 0.5 s fade is about 0.033 of
        // progress. All three eases have a slope of 1 at the middle, so 0.06 covers that error.
        EXPECT_NEAR(logos->alpha, GetParam().alphaHalfway, 0.06f);
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Eases, BootLoadingScreenViewEasedFade,
                         ::testing::Values(FadeCase{"Linear", 0.5f}, FadeCase{"InQuad", 0.75f},
                                           FadeCase{"OutQuad", 0.25f}));

} // namespace
} // namespace Ostrel
