#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Physics/LayerMask.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string_view>

class Contexts;

namespace engine {
class Camera;
class Input;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class Button3DCollider;

// Every frame casts a ray from the camera through the pointer and feeds the
// 3D-button collider it hits with enter, exit, drag, press and release: the
// one source of those events, so no press arrives twice.
class Button3DRaycaster final : public engine::Cloneable<Button3DRaycaster, engine::Behaviour>,
                                public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "Button3DRaycaster";
    static constexpr float kMinViewportSpan = 0.05f;

    Button3DRaycaster() = default;
    Button3DRaycaster(const Button3DRaycaster& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , layerMask(other.layerMask)
        , raycastDistance(other.raycastDistance)
        , specificCamera(other.specificCamera) {}
    Button3DRaycaster& operator=(const Button3DRaycaster&) = delete;

    struct Pointer {
        std::function<glm::vec2()> position;
        std::function<bool()> held;
        std::function<bool()> down;
        std::function<bool()> up;
    };

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, Pointer pointer);
    static void DescribeFields(engine::FieldTable<Button3DRaycaster>& fields);

    // One pass; the frame's update runs it.
    void Cast();
    Button3DCollider* lastCollider() const { return _lastCollider.Get(); }

    engine::LayerMask layerMask{engine::LayerMask::kEverything};
    float raycastDistance = 300.0f;
    engine::Ref<engine::Camera> specificCamera;

protected:
    void Update() override { Cast(); }

private:
    engine::Camera* ChosenCamera() const;

    Contexts* _contexts = nullptr;
    Pointer _pointer;
    engine::Ref<Button3DCollider> _lastCollider;
};

} // namespace Ostrel
