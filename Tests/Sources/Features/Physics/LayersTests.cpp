/*
 * Checks how layer names become indices and masks, and how a layer change spreads through a
 * hierarchy. The lookup happens once per runtime, so names must be set before the first use.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Features/Physics/Layers.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

TEST(LayersTest, IndicesAndMasksAreReadOnceFromTheProjectsNames) {
    engine::Runtime runtime;
    auto log = std::make_shared<engine::RecordingLogSink>();
    runtime.log().AddSink(log);
    runtime.layers().SetLayerName(6, "Player");
    runtime.layers().SetLayerName(7, "Trigger");
    runtime.layers().SetLayerName(8, "IgnoredUI");
    // "RenderTexture" is not defined.

    const Layers& layers = Layers::Of(runtime);
    EXPECT_EQ(layers.Default, 0);
    EXPECT_EQ(layers.DefaultMask, 1u);
    EXPECT_EQ(layers.Player, 6);
    EXPECT_EQ(layers.PlayerMask, 1u << 6);
    EXPECT_EQ(layers.Trigger, 7);
    EXPECT_EQ(layers.TriggerMask, 1u << 7);
    EXPECT_EQ(layers.IgnoredUI, 8);
    // A missing name gives -1 and one warning instead of a failure.
    EXPECT_EQ(layers.RenderTexture, -1);
    // The low five bits of -1 are 31, the bit this mask has set.
    EXPECT_EQ(Layers::MaskOf(-1), 1u << 31) << "an undefined name keeps bit 31 alone";

    // Defining the name now comes too late: the same object is returned, still with -1, and no
    // second warning is logged.
    runtime.layers().SetLayerName(9, "RenderTexture");
    EXPECT_EQ(&Layers::Of(runtime), &layers);
    EXPECT_EQ(Layers::Of(runtime).RenderTexture, -1) << "read once, on first use";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log->ContainsFrom("Layers", "\"RenderTexture\""));
}

TEST(LayersTest, ChangeLayerReachesTheChildrenOnlyWhenAsked) {
    engine::Runtime runtime;
    engine::GameObject& hull = runtime.CreateGameObject("Hull");
    engine::GameObject& mast = runtime.CreateGameObject("Mast");
    mast.transform().SetParent(&hull.transform());
    engine::GameObject& flag = runtime.CreateGameObject("Flag");
    flag.transform().SetParent(&mast.transform());

    // Without the flag only the hull changes, and the mast keeps layer 0. The second call uses 7
    // so that the hull's own change shows too, and it reaches the flag two levels down.
    Layers::ChangeLayer(hull, 6, false);
    EXPECT_EQ(hull.layer(), 6);
    EXPECT_EQ(mast.layer(), 0);
    Layers::ChangeLayer(hull, 7, true);
    EXPECT_EQ(hull.layer(), 7);
    EXPECT_EQ(mast.layer(), 7);
    EXPECT_EQ(flag.layer(), 7);
}

} // namespace
} // namespace Ostrel
