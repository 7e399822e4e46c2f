/*
 * Renders single objects off screen into a small texture through the camera on its own object.
 * Setup happens at the first Initialize, whether that comes from the manager or from a snapshot.
 */
#include "_OstrelCommon/Scripts/Util/AssetGPULoader.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"

namespace Ostrel::Common {

void AssetGPULoader::Initialize() {
    if (_initialized) {
        return;
    }
    // Set before the camera lookup, so a missing camera is logged once and later snapshots just
    // return.
    _initialized = true;
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) {
        runtime().log().Error(kLogSource, "'{}' has no camera; nothing will be drawn", gameObject().name());
        return;
    }
    _camera = engine::Ref<engine::Camera>(camera);
    _rt = std::make_shared<engine::RenderTexture>(32, 32, 24);
    camera->targetTexture = _rt;
}

void AssetGPULoader::SnapshotObject(engine::GameObject& object) {
    Initialize();
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return;
    }
    const glm::vec3 target = object.transform().position();
    // The offset follows the world z axis: an object at (1, 0, 5) is viewed from (1, 0, 7).
    camera->transform().SetPosition(target + glm::vec3(0.0f, 0.0f, 2.0f));
    camera->transform().LookAt(target);
    const std::shared_ptr<engine::RenderTexture> previous = camera->targetTexture;
    camera->targetTexture = _rt;
    camera->Render();
    camera->targetTexture = previous;
}

} // namespace Ostrel::Common
