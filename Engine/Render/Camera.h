#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Rect.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Render/Ray.h"
#include "Engine/Render/RenderTexture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class Screen;

// A view into the scene from its object's pose, looking along the object's
// forward (+z) with +x to the right and +y up on the screen. Perspective
// (vertical field of view) or orthographic (half the view's height in world
// units), between two clip planes, drawn into a viewport rectangle given in
// fractions of the screen. Screen points are pixels with y up; viewport
// points run from 0 to 1 over the viewport; the z of a screen or viewport
// point is the distance in front of the camera along its forward.
class Camera : public Cloneable<Camera, Behaviour>, public IInjectable {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    static void DescribeFields(FieldTable<Camera>& fields);

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main(const Runtime& runtime);

    // Where the camera renders; null: its default target (the screen).
    std::shared_ptr<RenderTexture> targetTexture;
    // Renders the view once now. Headless nothing is drawn: the render is
    // recorded, and counted by its target texture.
    void Render();
    const std::vector<CameraRenderRecord>& renders() const { return renders_; }

    // Takes the screen from the container, when one is bound.
    void Inject(InjectContext& context) override;
    // The screen whose pixels screen points count; without one, a screen of
    // 1 x 1 pixel.
    void SetScreen(const Screen* screen) { screen_ = screen; }
    const Screen* screen() const { return screen_; }

    glm::vec3 forward() const;
    // The viewport in pixels.
    Rect pixelRect() const;
    // Width over height of the viewport (1 for an empty one).
    float aspect() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    // From the near clip plane through the point, away from the camera.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

private:
    glm::vec2 ScreenSize() const;
    // Half the view's width and height at distance 1 (perspective) or in all
    // (orthographic).
    glm::vec2 HalfExtents() const;

    const Screen* screen_ = nullptr;
    std::vector<CameraRenderRecord> renders_;
};

} // namespace engine
