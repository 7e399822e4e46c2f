#pragma once

#include "Engine/Render/RenderTexture.h"
#include "_OstrelCommon/Scripts/Managers/Manager.h"

#include <memory>

namespace engine {
class Camera;
}

namespace Ostrel::Common {

// Draws objects once with its own camera, so that what they need is loaded
// before they are first seen: the camera is placed 2 units in front of the
// object, looking at it, and renders into a small texture. The camera's
// target is set before each render and put back after, so every snapshot
// renders into the texture. Nothing of the game calls it.
class AssetGPULoader final : public engine::Cloneable<AssetGPULoader, Manager<AssetGPULoader>> {
public:
    static constexpr std::string_view kLogSource = "AssetGPULoader";

    void PreLoadObject(engine::GameObject& object) { SnapshotObject(object); }
    void SnapshotObject(engine::GameObject& object);

    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _rt; }

protected:
    // Once: takes the object's camera and makes it render into a 32 x 32
    // texture with a 24-bit depth buffer.
    void Initialize() override;

private:
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::RenderTexture> _rt;
    bool _initialized = false;
};

} // namespace Ostrel::Common
