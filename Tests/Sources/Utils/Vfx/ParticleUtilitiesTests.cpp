/*
 * Checks helpers for UI and world effects: starting, stopping and fading particle systems, undoing
 * a host's scale, giving an image its own material with a chosen depth test, and tying particles
 * to a window's events. The first fixture makes emitters that stay silent by themselves, so
 * particle counts and alphas follow from the calls in each test. The window test uses the shared
 * UI world instead, because it needs a real window with its opened and closed events.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Material.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Engine/Ui/UiParticle.h"
#include "Sources/Utils/Vfx/ParticleUtilities.h"
#include "Sources/Utils/Vfx/WorldUiExtensions.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 0.125f; // exact in binary

class ParticleUtilitiesTest : public ::testing::Test {
protected:
    ParticleUtilitiesTest() { runtime_.log().AddSink(sink_); }
    // The emitter does not start or emit by itself, and the 10 s lifetime outlasts the tests that
    // use it. A missing particle or a lower alpha therefore comes from the code under test and not
    // from age.
    engine::ParticleSystem& System(const std::string& name) {
        auto& system = runtime_.CreateGameObject(name).AddComponent<engine::ParticleSystem>();
        system.playOnAwake = false;
        system.startLifetime = 10.0f;
        system.emissionRate = 0.0f;
        return system;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            runtime_.Step(kFrame);
    }
    // GetParticles fills the buffer it is given, so the buffer is first sized to the live count.
    // The alpha is taken from the particle's current colour, which is where a fade shows.
    std::vector<float> Alphas(const engine::ParticleSystem& system) const {
        std::vector<engine::Particle> particles(static_cast<std::size_t>(system.particleCount()));
        system.GetParticles(particles);
        std::vector<float> alphas;
        alphas.reserve(particles.size());
        for (const engine::Particle& particle : particles)
            alphas.push_back(particle.GetCurrentColor().a);
        return alphas;
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> sink_ = std::make_shared<engine::RecordingLogSink>();
};

TEST_F(ParticleUtilitiesTest, EmitParticlesActsOnlyOnEntriesThatExist) {
    auto& emit = runtime_.CreateGameObject("Effects").AddComponent<EmitParticles>();
    engine::ParticleSystem& first = System("Sparks");
    engine::ParticleSystem& third = System("Smoke");
    // The empty middle entry makes index 1 valid but without a system, while index 5 is past the
    // end. Neither may throw or start one of the neighbours, and a negative index is logged as
    // well.
    emit.particles = {engine::Ref<engine::ParticleSystem>(first), nullptr,
                      engine::Ref<engine::ParticleSystem>(third)};

    emit.Emit(5);
    emit.Emit(1);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_FALSE(third.isPlaying());
    emit.Emit(-1);
    EXPECT_TRUE(sink_->ContainsFrom(EmitParticles::kLogSource, "negative"));

    emit.Emit(2);
    EXPECT_TRUE(third.isEmitting());
    // The emission rate is 0, so particles are added by hand to tell the two stops apart: StopEmit
    // leaves the three alive, HardStopEmit removes them.
    third.Emit(3);
    emit.StopEmit(2);
    EXPECT_FALSE(third.isEmitting());
    EXPECT_EQ(third.particleCount(), 3) << "live particles run out";
    emit.Emit(2);
    emit.HardStopEmit(2);
    EXPECT_EQ(third.particleCount(), 0);
    EXPECT_FALSE(third.isPlaying());
}

TEST_F(ParticleUtilitiesTest, FadeOutWaitsThenFadesEveryParticleInOnePassAFrame) {
    engine::ParticleSystem& system = System("Confetti");
    auto& fade = system.gameObject().AddComponent<FadeParticles>();
    fade.SetTimes(1.0f, 0.5f);
    system.Play();
    system.Emit(3);
    fade.FadeOut();
    EXPECT_FALSE(system.isEmitting()) << "emission stops at once";
    Run(0.5f);
    EXPECT_EQ(Alphas(system), std::vector<float>(3, 1.0f)) << "nothing changes before the delay";
    Run(0.5f);
    const std::vector<float> halfway = Alphas(system);
    ASSERT_EQ(halfway.size(), 3u);
    for (float alpha : halfway) {
        EXPECT_LT(alpha, 1.0f);
        EXPECT_EQ(alpha, halfway[0]) << "every particle in the same pass";
        EXPECT_EQ(alpha * 255.0f, std::floor(alpha * 255.0f + 1e-3f)) << "whole 8-bit steps";
    }
    Run(1.0f);
    // By now 0.5 + 0.5 + 1.0 = 2 s have passed, more than the two times set above together, 1.5 s.
    // The alphas must then stay as they are for another half second.
    const std::vector<float> done = Alphas(system);
    Run(0.5f);
    EXPECT_EQ(Alphas(system), done) << "the routine has ended";
}

TEST_F(ParticleUtilitiesTest, FadeOutOnAnInactiveObjectDoesNothing) {
    engine::ParticleSystem& system = System("Hidden");
    auto& fade = system.gameObject().AddComponent<FadeParticles>();
    system.Play();
    // Switched off after Play, so the system was emitting beforehand. On an active object FadeOut
    // stops emission at once; that it goes on here shows that the call did nothing at all.
    system.gameObject().SetActive(false);
    fade.FadeOut();
    EXPECT_TRUE(system.isEmitting());
}

TEST_F(ParticleUtilitiesTest, RecalculateScaleKeepsParticlesTheirSize) {
    engine::GameObject& host = runtime_.CreateGameObject("UiEffect");
    host.transform().SetLocalScale(glm::vec3(2.0f));
    engine::GameObject& child = runtime_.CreateGameObject("Glow");
    child.transform().SetParent(&host.transform(), false);
    host.AddComponent<engine::ParticleSystem>();
    child.AddComponent<engine::ParticleSystem>();
    // Added last, when both systems exist, so that it collects the one on its own object and the
    // one below it.
    auto& particles = host.AddComponent<engine::UiParticle>();
    ASSERT_EQ(particles.particles().size(), 2u);
    // The host's scale of 2 moves into the UiParticle, and the transform of each system is set to
    // 1 / 2 = 0.5 to make up for it.
    UIParticleUtils::RecalculateScale(particles);
    EXPECT_FLOAT_EQ(particles.scale, 2.0f);
    EXPECT_EQ(child.transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(host.transform().localScale(), glm::vec3(0.5f)) << "the host's own system too";

    // Zero has no reciprocal, so the systems fall back to a scale of 1 instead of becoming
    // infinite.
    host.transform().SetLocalScale(glm::vec3(0.0f));
    UIParticleUtils::RecalculateScale(particles);
    EXPECT_EQ(child.transform().localScale(), glm::vec3(1.0f)) << "no division by a zero scale";
}

TEST_F(ParticleUtilitiesTest, SetOnTopOwnsItsCopyAndReusesIt) {
    auto& image = runtime_.CreateGameObject("Marker").AddComponent<engine::Image>();
    auto shared = std::make_shared<engine::Material>("Ui/Stage");
    shared->SetFloat("_Glow", 0.5f);
    image.SetMaterial(shared);

    WorldUiExtensions::SetOnTop(image, engine::CompareFunction::Always);
    engine::Material* copy = image.material().get();
    ASSERT_NE(copy, shared.get()) << "the shared material is left alone";
    EXPECT_EQ(copy->uiDepthTest(), engine::CompareFunction::Always);
    EXPECT_EQ(copy->shader(), "Ui/Stage");
    EXPECT_FLOAT_EQ(copy->GetFloat("_Glow"), 0.5f);
    EXPECT_FALSE(shared->HasUiDepthTest());

    // Repeating a call must not copy again, or an image set on top over and over would get a new
    // material each time. A different comparison below does replace the copy.
    WorldUiExtensions::SetOnTop(image, engine::CompareFunction::Always);
    EXPECT_EQ(image.material().get(), copy) << "the same comparison keeps the copy";
    WorldUiExtensions::SetOnTop(image, engine::CompareFunction::LessEqual);
    EXPECT_NE(image.material().get(), copy);
    EXPECT_EQ(image.material()->uiDepthTest(), engine::CompareFunction::LessEqual);

    // A weak pointer does not keep the material alive, so its expiry shows that nothing but the
    // image still owned it.
    std::weak_ptr<engine::Material> owned = image.material();
    runtime_.DestroyImmediate(image.gameObject());
    EXPECT_TRUE(owned.expired()) << "freed with its image";
}

TEST_F(ParticleUtilitiesTest, OverEverythingRecursivelyReachesInactiveChildren) {
    engine::GameObject& root = runtime_.CreateGameObject("Label3D");
    engine::GameObject& child = runtime_.CreateGameObject("Icon");
    child.transform().SetParent(&root.transform(), false);
    child.SetActive(false);
    auto& icon = child.AddComponent<engine::RawImage>();
    auto& back = root.AddComponent<engine::Image>();
    // No frame is stepped after this line, so the work is done while the component is being added.
    // The child, its icon and the background therefore have to exist before it.
    root.AddComponent<WorldUiOverEverythingRecursively>();
    ASSERT_NE(back.material(), nullptr);
    ASSERT_NE(icon.material(), nullptr);
    EXPECT_EQ(back.material()->uiDepthTest(), engine::CompareFunction::Always);
    EXPECT_EQ(icon.material()->uiDepthTest(), engine::CompareFunction::Always);
}

TEST(CanvasExtensionsTest, VisibleAboveZeroAlpha) {
    engine::Runtime runtime;
    auto& group = runtime.CreateGameObject("Group").AddComponent<engine::CanvasGroup>();
    // An alpha as small as 0.001 still counts as visible: the check compares with zero and has no
    // threshold.
    for (const auto& [alpha, visible] :
         {std::pair{0.001f, true}, std::pair{0.0f, false}, std::pair{1.0f, true}}) {
        group.alpha = alpha;
        EXPECT_EQ(CanvasExtensions::IsVisible(group), visible) << alpha;
    }
}

// The UI world supplies the runtime and the helpers that make windows and elements. As a protected
// base it stays reachable from the test bodies, which derive from this class.
class WindowParticlesTest : public ::testing::Test, protected Testing::UiWorld {};

TEST_F(WindowParticlesTest, ParticlesPlayWhileTheWindowIsOpen) {
    Window& window = AddWindow("Shop");
    engine::GameObject& effect = AddElement("Sparkles", &window.gameObject());
    auto& system = effect.AddComponent<engine::ParticleSystem>();
    system.playOnAwake = false;
    effect.AddComponent<engine::UiParticle>();
    auto& optimizer = effect.AddComponent<WindowParticlesOptimizer>();
    // Nothing hands the window to the optimizer, so Init has to find it through the element's
    // parent. It connects to the window's events without starting or stopping the system.
    optimizer.Init();
    EXPECT_FALSE(system.isPlaying()) << "kept as it was until the window's next event";

    window.opened.Invoke();
    EXPECT_TRUE(system.isEmitting());
    window.closed.Invoke();
    EXPECT_FALSE(system.isEmitting());

    // Destroying the effect has to end its subscription too, otherwise the next opening would call
    // into a dead object.
    runtime.DestroyImmediate(effect);
    window.opened.Invoke(); // a destroyed view is never called
    EXPECT_EQ(window.opened.ListenersCount(), 0u);
}

} // namespace
} // namespace Ostrel
