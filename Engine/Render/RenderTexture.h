#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <string_view>

namespace engine {

// An image a camera can render into instead of the screen. Headless it
// holds no pixels: it counts the renders drawn into it.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depthBits)
        : width_(width)
        , height_(height)
        , depthBits_(depthBits) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    int renderCount() const { return renderCount_; }
    void CountRender() { ++renderCount_; }

private:
    int width_;
    int height_;
    int depthBits_;
    int renderCount_ = 0;
};

// One render of a camera, as recorded headless.
struct CameraRenderRecord {
    int frame = 0;
    std::shared_ptr<RenderTexture> target; // null: the camera's default target
    glm::vec3 position{};
    glm::vec3 forward{};
};

// The number a shader property is addressed by: the same for the same name,
// in every run (a hash of the name).
int ShaderPropertyToId(std::string_view name);

} // namespace engine
