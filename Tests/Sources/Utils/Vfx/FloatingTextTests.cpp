/*
 * Checks floating texts that are animated by a list of timed steps, and the spawner that pools
 * them. A spawn takes a free text or makes a new one, applies a style if a reference label is
 * given, and plays the configuration; when the steps end, the text goes back to the pool inactive.
 * The fixture provides a main camera, an inactive template and a tween runner tied to the runtime.
 * Tests therefore step frames and then read transforms, labels, pool counts and the log.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenRunner.h"
#include "Sources/Utils/Vfx/TextMeshVfx.h"
#include "Sources/Utils/Vfx/TextMeshVfxConfig.h"
#include "Sources/Utils/Vfx/TweenSequenceStep.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 0.01f;
// The constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

TEST(GravityStepTest, SpeedByForceAndDistance) {
    struct Case {
        const char* name;
        float force;
        float distance; // along +x from the point
        float expectedVelocityX;
        bool expectedSnap;
    };
    // Attraction runs at force / distance: at 0.4 that would be 2 / 0.4 = 5, which is held to 4.
    // Nearer still, the step covers the whole remaining way and reports a snap. Repulsion uses the
    // same quotient without a cap, so -1 at 0.5 gives 1 / 0.5 = 2 away from the point.
    for (const Case& c : {
             Case{"force 2, far: 2 / distance towards", 2.0f, 1.0f, -2.0f, false},
             Case{"force 2, farther", 2.0f, 4.0f, -0.5f, false},
             Case{"force 2 within 0.5: capped at 4", 2.0f, 0.4f, -4.0f, false},
             Case{"force 2 within 0.2: lands", 2.0f, 0.15f, 0.0f, true},
             Case{"force -1: 1 / distance away", -1.0f, 2.0f, 0.5f, false},
             Case{"force -1 close: no cap for repulsion", -1.0f, 0.5f, 2.0f, false},
             Case{"force 0 moves nothing", 0.0f, 1.0f, 0.0f, false},
             Case{"force 0 on the point", 0.0f, 0.0f, 0.0f, false},
             Case{"force -1 on the point", -1.0f, 0.0f, 0.0f, false},
         }) {
        // Placed off the origin, so that a pull towards the origin instead of the point would
        // show.
        const glm::vec3 point(1.0f, 2.0f, 3.0f);
        const glm::vec3 position = point + glm::vec3(c.distance, 0.0f, 0.0f);
        bool snap = false;
        const glm::vec3 move = GravityStep(position, point, c.force, kFrame, snap);
        EXPECT_EQ(snap, c.expectedSnap) << c.name;
        // On the point itself the offset has no length, and normalising it would give NaN. A NaN
        // position would then stay with the text.
        EXPECT_FALSE(std::isnan(move.x) || std::isnan(move.y) || std::isnan(move.z)) << c.name;
        // A landing has to hit the point exactly, so it is compared without a tolerance. Other
        // moves are divided by the frame time to get back the speed in the table.
        if (c.expectedSnap)
            EXPECT_EQ(position + move, point) << c.name;
        else
            EXPECT_NEAR(move.x / kFrame, c.expectedVelocityX, 1e-4f) << c.name;
        EXPECT_EQ(move.y, 0.0f) << c.name;
    }
}

// A pool of 3D texts under a main camera, ten units in front of it.
class FloatingTextTest : public ::testing::Test {
public:
    void Completed() { ++completions_; }

protected:
    FloatingTextTest() {
        runtime_.log().AddSink(sink_);
        engine::GameObject& cameraObject = runtime_.CreateGameObject("Camera");
        cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
        cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject.AddComponent<engine::Camera>().SetScreen(&screen_);
        camera_ = &cameraObject;

        engine::GameObject& text = runtime_.CreateGameObject("FloatingText");
        auto& label = text.AddComponent<engine::WorldTextLabel>();
        auto& vfx = text.AddComponent<TextMeshVfx>();
        vfx.textMesh = engine::Ref<engine::WorldTextLabel>(label);
        // The template stays inactive, while the spawner switches on the texts it gives out.
        text.SetActive(false);
        engine::GameObject& spawnerObject = runtime_.CreateGameObject("Spawner");
        spawner_ = &spawnerObject.AddComponent<TextMeshVfxSpawner>();
        spawner_->templateVfx = engine::Ref<TextMeshVfx>(vfx);
        // Handed over before the first spawn, since the steps of a configuration are run as
        // tweens.
        spawner_->SetTweens(&tweens_.manager());
        runtime_.Step(kFrame);
    }

    // Turning towards the camera is switched off here, so that it cannot disturb tests about other
    // things. The facing test turns it on again.
    static std::shared_ptr<SimpleTextMeshVfxConfig> Config(std::vector<TweenSequenceStep> steps,
                                                           float speedScale = 1.0f) {
        auto config = std::make_shared<SimpleTextMeshVfxConfig>();
        config->steps = std::move(steps);
        config->speedScale = speedScale;
        config->billboardMode = TextMeshVfxConfig::BillboardMode::DoNotAlign;
        return config;
    }
    // Linear easing makes progress proportional to time, so expected values can be worked out by
    // hand.
    static TweenSequenceStep Step(TweenSequenceStep::Type type, float insertAt, float duration) {
        TweenSequenceStep step;
        step.type = type;
        step.insertAt = insertAt;
        step.duration = duration;
        step.ease = engine::tween::Ease::Linear;
        return step;
    }
    // A null reference means that the caller gives no style of its own.
    TextMeshVfx& Spawn(SimpleTextMeshVfxConfig& config, glm::vec3 at = {},
                       engine::WorldTextLabel* reference = nullptr) {
        TextMeshVfx* vfx = spawner_->Spawn("+5", config, at, kIdentity, reference);
        EXPECT_NE(vfx, nullptr);
        return *vfx;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            runtime_.Step(kFrame);
    }

    // Declared first because the tween runner is built on it, and so destroyed after the runner.
    engine::Runtime runtime_;
    engine::tween::TweenRunner tweens_{runtime_};
    std::shared_ptr<engine::RecordingLogSink> sink_ = std::make_shared<engine::RecordingLogSink>();
    engine::Screen screen_{1080, 1920, 420.0f};
    engine::GameObject* camera_ = nullptr;
    TextMeshVfxSpawner* spawner_ = nullptr;
    int completions_ = 0;
};

TEST_F(FloatingTextTest, SpeedScaleTwoHalvesTheOffsetsAndCompletesOnce) {
    TweenSequenceStep move = Step(TweenSequenceStep::Type::Move, 0.0f, 1.0f);
    move.endVector3 = {1.0f, 0.0f, 0.0f};
    TweenSequenceStep grow = Step(TweenSequenceStep::Type::Scale, 0.5f, 0.5f);
    grow.endVector3 = glm::vec3(2.0f);
    // A speed scale of 2 halves durations as well as offsets. The move lasts 1 / 2 = 0.5 s; the
    // growth starts at 0.5 / 2 = 0.25 s and lasts 0.25 s, so both end at 0.5 s.
    auto config = Config({move, grow}, 2.0f);
    // Played without the spawner, so that the test can pass its own completion callback to Play.
    engine::GameObject& object = runtime_.CreateGameObject("Alone");
    auto& vfx = object.AddComponent<TextMeshVfx>();
    vfx.textMesh = engine::Ref<engine::WorldTextLabel>(object.AddComponent<engine::WorldTextLabel>());
    vfx.SetTweens(&tweens_.manager());
    int completed = 0;
    vfx.Play(*config, [&completed] { ++completed; });
    EXPECT_EQ(vfx.currentConfig(), config.get());
    Run(0.24f);
    EXPECT_FLOAT_EQ(vfx.transform().localScale().x, 1.0f) << "the second step starts 0.25 s in";
    Run(0.05f);
    EXPECT_GT(vfx.transform().localScale().x, 1.0f);
    EXPECT_EQ(completed, 0);
    // By the end of this run 0.24 + 0.05 + 0.3 = 0.59 s have passed, beyond the end at 0.5 s. The
    // later half second shows that the callback is not repeated.
    Run(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(vfx.transform().position().x, 1.0f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(FloatingTextTest, MoveFromARelativeOffsetStartsAboveAndComesDown) {
    TweenSequenceStep drop = Step(TweenSequenceStep::Type::Move, 0.0f, 0.5f);
    drop.endVector3 = {0.0f, 1.0f, 0.0f};
    // With from set, the given value is where the tween starts and the spawn position is where it
    // ends. Being relative, the value is added to that position, so y runs from 0 + 1 = 1 down to
    // 0 and x stays at 3.
    drop.from = true;
    drop.fromIsRelative = true;
    auto config = Config({drop});
    TextMeshVfx& vfx = Spawn(*config, {3.0f, 0.0f, 0.0f});
    runtime_.Step(kFrame);
    // The tolerance leaves room for the first frame, in which the text already falls 0.01 / 0.5 =
    // 0.02.
    EXPECT_NEAR(vfx.transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(vfx.transform().position().x, 3.0f, 1e-4f);
    Run(0.6f);
    EXPECT_NEAR(vfx.transform().position().y, 0.0f, 1e-4f);
}

TEST_F(FloatingTextTest, GlowAndOutlineStepsTweenTheFaceColour) {
    for (auto type :
         {TweenSequenceStep::Type::TextMeshGlowColor, TweenSequenceStep::Type::TextMeshOutlineColor}) {
        TweenSequenceStep tint = Step(type, 0.0f, 0.2f);
        tint.endColor = {1.0f, 0.0f, 0.0f, 1.0f};
        auto config = Config({tint});
        TextMeshVfx& vfx = Spawn(*config);
        // The second round gets the pooled text of the first, which is still red because a style
        // survives reuse. Without this reset the check would pass even if the step did nothing.
        vfx.textMesh.Get()->SetColor(glm::vec4(1.0f));
        Run(0.3f);
        EXPECT_EQ(vfx.textMesh.Get()->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    }
}

TEST_F(FloatingTextTest, GravityLandsOnThePointSeenThroughTheCamera) {
    TweenSequenceStep pull = Step(TweenSequenceStep::Type::ScreenPointGravity, 0.0f, 3.0f);
    pull.gravityPoint = {0.5f, 0.5f, 0.0f}; // the middle of the view
    pull.gravityForce = 10.0f;              // lands once within 1
    auto config = Config({pull});
    TextMeshVfx& vfx = Spawn(*config, {0.0f, 3.0f, -6.0f});
    const float distance = glm::length(glm::vec3(0.0f, 3.0f, 4.0f)); // 5 from the camera
    runtime_.Step(kFrame);
    EXPECT_LT(vfx.transform().position().y, 3.0f) << "pulled towards the middle of the view";
    // The step lasts 3 s and is still running after this, so the landing comes from the pull and
    // not from the end of the step. Once landed, the text has to stay on the point.
    Run(1.0f);
    EXPECT_NEAR(vfx.transform().position().y, 0.0f, 1e-4f);
    // The ray starts on the near plane: as far from there as the text was from the camera.
    const float nearPlane = camera_->GetComponent<engine::Camera>()->nearClipPlane;
    EXPECT_NEAR(vfx.transform().position().z, -10.0f + nearPlane + distance, 1e-4f);
}

TEST_F(FloatingTextTest, GravityWithoutAMainCameraLeavesTheTextAndSaysSoOnce) {
    // Removed before the first spawn, so neither text ever has a camera to aim through.
    runtime_.DestroyImmediate(*camera_);
    TweenSequenceStep pull = Step(TweenSequenceStep::Type::ScreenPointGravity, 0.0f, 0.5f);
    auto config = Config({pull});
    TextMeshVfx& first = Spawn(*config, {1.0f, 2.0f, 3.0f});
    TextMeshVfx& second = Spawn(*config, {1.0f, 2.0f, 3.0f});
    Run(0.2f);
    EXPECT_EQ(first.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(second.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // Two texts run for 20 frames each without a camera, yet the log must hold a single message,
    // not one for each frame or text.
    std::size_t warnings = 0;
    for (const engine::LogRecord& record : sink_->records())
        warnings += record.message.find("no main camera") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(FloatingTextTest, ThePoolMakesTextsOnDemandAndReusesThemInCompletionOrder) {
    // The three durations make the order of completion differ from the order of spawning: the
    // second text ends first, then the third, then the first.
    auto slow = Config({Step(TweenSequenceStep::Type::Scale, 0.0f, 0.3f)});
    auto fast = Config({Step(TweenSequenceStep::Type::Scale, 0.0f, 0.1f)});
    auto middle = Config({Step(TweenSequenceStep::Type::Scale, 0.0f, 0.2f)});
    // Elements of a braced list are evaluated left to right, so the pointers stand in the order
    // slow, fast, middle.
    std::vector<TextMeshVfx*> made = {&Spawn(*slow), &Spawn(*fast), &Spawn(*middle)};
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    EXPECT_EQ(made[0]->textMesh.Get()->gameObject().GetComponent<TextMeshVfx>(), made[0])
        << "each copy its own text";
    EXPECT_EQ(spawner_->inUseCount(), 3u);
    Run(0.4f);
    EXPECT_EQ(spawner_->freeCount(), 3u);
    EXPECT_FALSE(made[0]->gameObject().activeSelf()) << "a finished text waits inactive";
    // The name is brought up to date by this call, after the three texts have gone back to the
    // pool.
    spawner_->UpdateSpawnerName();
    EXPECT_EQ(spawner_->gameObject().name(), "TextMeshVfxSpawner (Pool: 3, In Use 0, Total 3)");

    std::vector<TextMeshVfx*> reused = {&Spawn(*slow), &Spawn(*slow), &Spawn(*slow)};
    // The pool works as a queue: the text that has been free the longest is handed out first.
    EXPECT_EQ(reused, (std::vector<TextMeshVfx*>{made[1], made[2], made[0]}));
    EXPECT_TRUE(reused[0]->gameObject().activeSelf());
    EXPECT_EQ(reused[0]->textMesh.Get()->text(), "+5");
}

TEST_F(FloatingTextTest, AReferenceGivesItsStyleAndWithoutOneTheLastStyleStays) {
    engine::GameObject& referenceObject = runtime_.CreateGameObject("CritStyle");
    auto& reference = referenceObject.AddComponent<engine::WorldTextLabel>();
    engine::TextStyle crit;
    crit.fontSize = 72.0f;
    crit.color = {1.0f, 0.5f, 0.0f, 1.0f};
    reference.SetStyle(crit);
    auto config = Config({Step(TweenSequenceStep::Type::Scale, 0.0f, 0.1f)});

    TextMeshVfx& styled = Spawn(*config, {}, &reference);
    EXPECT_EQ(styled.textMesh.Get()->style(), crit);
    // Longer than the 0.1 s step, so the text is back in the pool and the next spawn takes it
    // again instead of making another. This is why the old style can be seen on it.
    Run(0.2f);
    TextMeshVfx& plain = Spawn(*config);
    EXPECT_EQ(&plain, &styled);
    EXPECT_EQ(plain.textMesh.Get()->style(), crit) << "kept from the previous use";

    // The configuration's reference is used when no custom one is given.
    Run(0.2f);
    engine::GameObject& otherObject = runtime_.CreateGameObject("Heal");
    auto& other = otherObject.AddComponent<engine::WorldTextLabel>();
    other.SetFontSize(20.0f);
    config->reference = engine::Ref<engine::WorldTextLabel>(other);
    EXPECT_EQ(Spawn(*config).textMesh.Get()->fontSize(), 20.0f);
}

TEST_F(FloatingTextTest, AlignOnUpdateFacesTheCameraEveryFrame) {
    auto config = Config({Step(TweenSequenceStep::Type::Scale, 0.0f, 1.0f)});
    config->billboardMode = TextMeshVfxConfig::BillboardMode::AlignOnUpdate;
    // Level with the camera and five units to its right, so text minus camera is (5, 0, 0) and
    // forward must become +x. A text that was not turned would still look along +z.
    TextMeshVfx& vfx = Spawn(*config, {5.0f, 0.0f, -10.0f});
    runtime_.Step(kFrame);
    const glm::vec3 forward = vfx.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f) << "looks along text minus camera";
}

} // namespace
} // namespace Ostrel
