/*
 * Checks that each manual camera render leaves its own record of target, frame and pose, and that
 * shader property ids depend on the name.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderTexture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CameraRender, EachRenderIsRecordedWithItsTargetAndPose) {
    Runtime runtime;
    GameObject& object = runtime.CreateGameObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
    object.transform().SetPosition({1.0f, 2.0f, 3.0f});
    auto texture = std::make_shared<RenderTexture>(32, 32, 24);
    camera.targetTexture = texture;
    // One step brings the frame counter to 1, the number the first record must carry.
    runtime.Step(0.1f);
    camera.Render();
    camera.targetTexture = nullptr;
    camera.Render();

    ASSERT_EQ(camera.renders().size(), 2U);
    // The target was cleared before this check, so the record must hold what was set when Render
    // ran, not the camera's present setting.
    EXPECT_EQ(camera.renders()[0].target, texture);
    EXPECT_EQ(camera.renders()[0].frame, 1);
    EXPECT_EQ(camera.renders()[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(camera.renders()[0].forward, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(camera.renders()[1].target, nullptr);
    // Two renders took place, but only the first had this texture as its target.
    EXPECT_EQ(texture->renderCount(), 1);
    EXPECT_EQ(texture->depthBits(), 24);
}

TEST(CameraRender, ShaderPropertyIdsAreStablePerName) {
    EXPECT_EQ(ShaderPropertyToId("_MainTex"), ShaderPropertyToId("_MainTex"));
    EXPECT_NE(ShaderPropertyToId("_MainTex"), ShaderPropertyToId("_Color"));
}

} // namespace
} // namespace engine
