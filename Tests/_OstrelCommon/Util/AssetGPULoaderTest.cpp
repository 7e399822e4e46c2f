/*
 * Checks that a loader with a camera draws objects into its own small texture and then restores
 * the camera's previous target, and that without a camera it logs an error and draws nothing. The
 * camera's record of its renders shows the target, position and direction of each draw. One engine
 * step comes before the snapshots, after which the texture must exist.
 */
#include "_OstrelCommon/Scripts/Util/AssetGPULoader.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

TEST(AssetGPULoader, EverySnapshotRendersIntoItsTextureAndPutsTheTargetBack) {
    engine::Runtime runtime;
    engine::GameObject& loaderObject = runtime.CreateGameObject("Loader");
    engine::Camera& camera = loaderObject.AddComponent<engine::Camera>();
    AssetGPULoader& loader = loaderObject.AddComponent<AssetGPULoader>();
    runtime.Step(0.1f);
    ASSERT_NE(loader.renderTexture(), nullptr);
    EXPECT_EQ(loader.renderTexture()->width(), 32);
    EXPECT_EQ(loader.renderTexture()->depthBits(), 24);

    engine::GameObject& first = runtime.CreateGameObject("Hull");
    first.transform().SetPosition({4.0f, 0.0f, 0.0f});
    engine::GameObject& second = runtime.CreateGameObject("Sail");
    loader.SnapshotObject(first);
    // The second call starts from a null target, so it must set the loader's texture again for its
    // own draw and put null back afterwards.
    camera.targetTexture = nullptr; // someone else changes the target between snapshots
    loader.PreLoadObject(second);

    ASSERT_EQ(camera.renders().size(), 2U);
    EXPECT_EQ(camera.renders()[0].target, loader.renderTexture());
    EXPECT_EQ(camera.renders()[1].target, loader.renderTexture());
    EXPECT_EQ(loader.renderTexture()->renderCount(), 2);
    EXPECT_EQ(camera.targetTexture, nullptr); // as it was before the snapshot
    // The camera is placed 2 units along +z from the object at (4, 0, 0), which is why it faces
    // -z.
    EXPECT_EQ(camera.renders()[0].position, glm::vec3(4.0f, 0.0f, 2.0f));
    EXPECT_NEAR(camera.renders()[0].forward.z, -1.0f, 1e-5f); // looking back at the object
}

TEST(AssetGPULoader, WithoutACameraItLogsAndDrawsNothing) {
    engine::Runtime runtime;
    auto records = std::make_shared<engine::RecordingLogSink>();
    runtime.log().AddSink(records);
    AssetGPULoader& loader = runtime.CreateGameObject("Loader").AddComponent<AssetGPULoader>();
    runtime.Step(0.1f);
    // The object is valid here, so the absent camera is the sole reason for not drawing.
    loader.SnapshotObject(runtime.CreateGameObject("Hull"));
    EXPECT_EQ(loader.renderTexture(), nullptr);
    EXPECT_TRUE(records->Contains("'Loader' has no camera", engine::LogLevel::Error));
}

} // namespace
} // namespace Ostrel::Common
